#pragma once
// The About window's content: what the program is, which version runs, and that the journal
// stays in plain files; the button that opens it; the addresses it links to.

#include <QUrl>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class SpacedText;

class AboutView : public QWidget {
    Q_OBJECT
  public:
    explicit AboutView(QWidget* parent = nullptr);

    /// The identifier of the About window.
    static const QString windowID;

    /// "Версия 1.4 · сборка 57"; a missing value shows as "–".
    static QString versionLine(const std::optional<QString>& version,
                               const std::optional<QString>& build);

    /// What opens the About window; the application sets it.
    static std::function<void()>& opener();
    /// Opens the About window, when an application is there to open it.
    static void open();

    QLabel* versionLabel() const { return m_version; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    /// Puts the texts in the interface language.
    void sync();

    QLabel* m_version;
    SpacedText* m_description;
    QLabel* m_heading;
    SpacedText* m_principle;
    class AboutLink* m_site;
    class AboutLink* m_essay;
};
