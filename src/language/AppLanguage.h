#pragma once
// The interface language (Russian or English) and the English translation table.

#include <QHash>
#include <QObject>
#include <QString>

class AppLanguage : public QObject {
    Q_OBJECT
  public:
    /// The one instance, made on first use.
    static AppLanguage& shared();

    /// "ru" or "en". Main thread only.
    QString code() const { return m_code; }
    /// Changes the language; the same value again notifies and writes nothing.
    void setCode(const QString& code);

    /// True when the interface is English. Off the main thread it reads the stored setting.
    static bool english();
    /// "en_US" when English, else "ru_RU".
    static QString locale();
    /// Russian text → English text, read once from the resource.
    static const QHash<QString, QString>& translations();
    /// Parses the strings-file syntax ("key" = "value"; with comments); nothing on malformed text.
    static std::optional<QHash<QString, QString>> parseStrings(const QByteArray& data);

  signals:
    void codeChanged(const QString& code);

  private:
    AppLanguage();
    QString m_code;
};
