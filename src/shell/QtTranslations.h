#pragma once
// Qt's own texts (file panels, message boxes, standard buttons) and Qt's locale (dates, calendars)
// in the interface language.

#include <QObject>
#include <QString>

#include <memory>

class QTranslator;

/// Installs Qt's translations for the interface language in effect and swaps them when the
/// language switches. Russian loads the "qtbase" catalogue of the system's Qt; English needs
/// none. QLocale's default follows the interface language too.
class QtTranslations : public QObject {
    Q_OBJECT
  public:
    explicit QtTranslations(QObject* parent = nullptr);
    ~QtTranslations() override;

    /// The interface language whose catalogue is installed; empty for none.
    QString installed() const { return m_installed; }

  private:
    void load(const QString& code);
    static void followLocale();

    std::unique_ptr<QTranslator> m_translator;
    QString m_installed;
};
