#pragma once
// The About window's content: what the program is, which version runs, and that the journal
// stays in plain files; the button that opens it; the addresses it links to.

#include <QPushButton>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class SpacedText;

/// The program's web addresses.
namespace ProjectLinks {
/// The product's site: its English page while the interface is English.
QUrl website();
/// The site's host name, shown as the link's label and in the updates caption.
QString host();
/// The essay "File over app" on keeping one's records in plain files.
QUrl fileOverApp();
/// The essay's label: title, author and a note that it is in English.
QString fileOverAppLabel();
/// The update feed.
QUrl updateFeed();
} // namespace ProjectLinks

class AboutView : public QWidget {
    Q_OBJECT
  public:
    explicit AboutView(QWidget* parent = nullptr);

    /// The identifier of the About window.
    static const QString windowID;
    static constexpr int contentWidth = 556;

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
    void retranslate();

    QLabel* m_version;
    SpacedText* m_description;
    QLabel* m_heading;
    SpacedText* m_principle;
    class AboutLink* m_site;
    class AboutLink* m_essay;
};

/// The button "О Ombrina Day" that opens the About window; it takes the look of where it stands.
class AboutButton : public QPushButton {
    Q_OBJECT
  public:
    explicit AboutButton(QWidget* parent = nullptr);
};
