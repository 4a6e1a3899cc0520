#pragma once
// The light or dark appearance in effect: the "theme" setting, or the desktop's palette.

#include <QObject>
#include <QPalette>

/// Answers which appearance themed colours resolve to. "theme" 0 follows the desktop, 1 is
/// light and any other value dark. A change repaints every widget; nothing is rebuilt.
class Appearance : public QObject {
    Q_OBJECT
  public:
    /// The one instance, made on first use (main thread, after the application object).
    static Appearance& shared();

    /// The stored "theme" value.
    int theme() const { return m_theme; }
    /// Stores "theme" and applies it; the same value again changes nothing.
    void setTheme(int theme);
    /// Reads "theme" from the settings again (after something else wrote it).
    void reload();

    /// True when themed colours draw their dark values.
    bool dark() const { return m_dark; }
    /// True when the desktop's palette is dark (light text on a darker window).
    static bool desktopDark();

    /// Asks every widget of the application to repaint.
    static void repaintAll();

    /// From now on the application's own palette (scroll bars, menus, the menu bar, dialogs)
    /// follows the appearance too: a forced theme sets the palette made from the themed
    /// colours, "theme" 0 leaves the desktop's palette in place.
    void paintApplication();
    /// The application palette made from the themed colours.
    static QPalette applicationPalette(bool dark);

  signals:
    /// The appearance in effect switched between light and dark.
    void changed(bool dark);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    Appearance();
    void apply();

    void applyPalette();

    int m_theme = 0;
    bool m_dark = false;
    bool m_paintsApplication = false;
    /// True while the application palette is ours rather than the desktop's.
    bool m_ownPalette = false;
    bool m_settingPalette = false;
};
