// The application's start-up and windows.
#include "shell/Application.h"

#include "day/FocusView.h"
#include "day/Today.h"
#include "design/AppIcon.h"
#include "design/Appearance.h"
#include "design/Fonts.h"
#include "design/PageView.h"
#include "design/SettingsLink.h"
#include "design/WindowTitle.h"
#include "design/WorkspaceSize.h"
#include "language/L.h"
#include "model/ActiveModel.h"
#include "model/Defaults.h"
#include "model/Follower.h"
#include "model/Model.h"
#include "platform/QuitGuard.h"
#include "settings/Preferences.h"
#include "shell/About.h"
#include "shell/ApplicationDialogs.h"
#include "shell/Menus.h"
#include "shell/PaintProbe.h"
#include "shell/QtTranslations.h"
#include "shell/Workspace.h"
#include "updates/Updates.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace {

/// A window of its own around one content view that does not keep the program running.
QWidget* toolWindow(QWidget* content) {
    // The window has no parent, so its creator must delete it. The layout holds it at its
    // content's size, so the user cannot resize it and a change of text resizes it.
    auto* window = new QWidget(nullptr, Qt::Window);
    window->setAttribute(Qt::WA_QuitOnClose, false);
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(content);
    return window;
}

/// The flag stored under `key`; none when nothing is stored or what is stored is no flag.
std::optional<bool> storedFlag(const QString& key) {
    if (!prefs().contains(key)) return std::nullopt;
    // A flag reads the same whatever the fallback; anything else reads as the fallback.
    const bool on = Defaults::shared().flag(key, true);
    // A stored false reads false both times and is returned; an unreadable value reads true, then
    // false, and counts as none.
    if (on != Defaults::shared().flag(key, false)) return std::nullopt;
    return on;
}

// The size is settled first because the position depends on it. On a 1440 by 900 area at the
// origin, whose centre is (719, 449), a 600 by 400 window lands at (419, 249). Without a screen it
// is not moved.
void centre(QWidget* window) {
    window->adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        window->move(area.center() - QPoint(window->width() / 2, window->height() / 2));
    }
}

} // namespace

OmbrinaDay::OmbrinaDay(Root::Pages pages, QObject* parent)
    : OmbrinaDay(std::move(pages), Updates::shared(), parent) {}

// Returns functions that build the pages, so no page exists until one is called with its model.
Root::Pages OmbrinaDay::standardPages() {
    Root::Pages pages;
    pages.workspace = [](Model* m) -> QWidget* { return new Workspace(m, pageOf<Today>()); };
    pages.focus = [](Model* m) -> QWidget* { return new FocusView(m); };
    return pages;
}

OmbrinaDay::OmbrinaDay(Root::Pages pages, Updates& updates, QObject* parent)
    : QObject(parent), m_updates(updates) {
    m_journal = std::make_unique<Model>();
    repairZoom();
    registerDefaults();
    // A stored vault starts opening before the window is built, so that reading it in the
    // background and building the window here overlap; the root shows its opening surface until
    // the vault is in.
    m_journal->openLastVault();
    // Scroll bars, menus and Qt's own dialogs follow the appearance and the language as well.
    Appearance::shared().paintApplication();
    new QtTranslations(this);
    QApplication::setFont(systemFont(13));

    m_window = new QMainWindow;
    m_window->setObjectName(QStringLiteral("main"));
    m_window->setWindowTitle(QStringLiteral("Ombrina Day"));
    m_window->setWindowIcon(AppIcon::icon());
    m_dialogs = std::make_shared<ApplicationDialogs>(m_window);
    m_journal->dialogs = m_dialogs;

    m_active = new ActiveModel(m_journal.get(), this);
    if (!pages.workspace) pages.workspace = standardPages().workspace;
    if (!pages.focus) pages.focus = standardPages().focus;
    m_root = new Root(*m_active, std::move(pages));
    m_window->setCentralWidget(m_root);
    connect(m_root, &Root::pageReplaced, this, [this] {
        followPageTitle();
        PaintProbe::watch(qobject_cast<Workspace*>(m_root->page()));
    });
    followPageTitle();
    connect(&SettingsLink::shared(), &SettingsLink::openRequested, this,
            [this] { showSettings(); });
    m_menus = new Menus(*m_active, m_updates, {[this] { showAbout(); }, [this] { showSettings(); }},
                        m_window->menuBar(), this);
    AboutView::opener() = [this] { showAbout(); };
    m_window->installEventFilter(this);
    if (QuitGuard* guard = QuitGuard::current()) guard->onLeaving(this, [this] { keepUnsaved(); });
    auto* follower = new Follower(this, [this] { retitle(); });
    follower->followLanguage();
}

// The opener's lambda holds this object, so it is cleared first. None of the three windows has a
// parent, hence the explicit deletes; deleting one that was never made is harmless. m_journal goes
// after this body, and m_active, a child object, later still, which its QPointers allow for.
OmbrinaDay::~OmbrinaDay() {
    AboutView::opener() = {};
    delete m_about;
    delete m_settings;
    // The windows go before the model they show.
    delete m_window;
}

void OmbrinaDay::repairZoom() {
    if (!prefs().contains(Defaults::zoomKey)) return;
    const int zoom = Defaults::shared().zoom();
    if (WorkspaceSize::steps.contains(zoom)) return;
    // The setting is stored as a distance from 14 points: if points() gives 20, 6 is stored.
    Defaults::shared().setZoom(WorkspaceSize::points(zoom) - 14);
}

void OmbrinaDay::registerDefaults() {
    // A user who stored "tips" as off gets "guidance" off by default too, while the default of
    // "tips" itself stays true.
    const std::optional<bool> tips = storedFlag(Defaults::tipsKey);
    QVariantMap defaults;
    defaults.insert(Defaults::guidanceKey, tips.value_or(true));
    defaults.insert(Defaults::motionKey, true);
    defaults.insert(Defaults::tipsKey, true);
    Defaults::shared().registerDefaults(defaults);
}

QSizeF OmbrinaDay::defaultSize(const std::optional<QSizeF>& visibleFrame) {
    const QSizeF frame = visibleFrame.value_or(QSizeF(1440, 900));
    return {std::max(std::min(0.76 * frame.width(), 2000.0), 960.0),
            std::max(std::min(0.83 * frame.height(), 1300.0), 660.0)};
}

std::optional<QSizeF> OmbrinaDay::screenFrame() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return std::nullopt;
    return QSizeF(screen->availableGeometry().size());
}

// Ask again each time instead of keeping the pointer: the answer changes when a practice run
// starts or ends.
Model* OmbrinaDay::m() const {
    return m_active->current();
}

QWidget* OmbrinaDay::aboutWindow() {
    if (!m_about) {
        m_about = toolWindow(new AboutView);
        m_about->setObjectName(AboutView::windowID);
        m_about->setWindowIcon(AppIcon::icon());
        // retitle() skips windows that do not exist yet, so a new one needs this call to get its
        // title.
        retitle();
    }
    return m_about;
}

QWidget* OmbrinaDay::settingsWindow() {
    if (!m_settings) {
        // Takes the ActiveModel and not one model, because this window is kept across practice
        // runs.
        m_settings = toolWindow(new Preferences(*m_active, m_updates));
        m_settings->setObjectName(QStringLiteral("settings"));
        m_settings->setWindowIcon(AppIcon::icon());
        retitle();
    }
    return m_settings;
}

void OmbrinaDay::showAbout() {
    QWidget* window = aboutWindow();
    // Only a hidden window is centred; one already open stays where the user put it and just comes
    // to the front.
    if (!window->isVisible()) centre(window);
    window->show();
    window->raise();
    window->activateWindow();
}

void OmbrinaDay::showSettings() {
    QWidget* window = settingsWindow();
    if (!window->isVisible()) centre(window);
    window->show();
    window->raise();
    window->activateWindow();
}

void OmbrinaDay::show() {
    const QSizeF size = defaultSize(screenFrame());
    m_window->resize(qRound(size.width()), qRound(size.height()));
    m_window->show();
}

void OmbrinaDay::followPageTitle() {
    // The workspace names the window after its page; the other pages leave the program's name.
    auto* workspace = qobject_cast<Workspace*>(m_root->page());
    const auto name = [this, workspace] {
        const QString title = workspace ? workspace->title() : QString();
        m_window->setWindowTitle(appWindowTitle(title));
    };
    if (workspace) connect(workspace, &Workspace::titleChanged, m_window, name);
    name();
}

void OmbrinaDay::retitle() {
    if (m_about) m_about->setWindowTitle(appWindowTitle(L("О Ombrina Day")));
    if (m_settings) m_settings->setWindowTitle(appWindowTitle(L("Настройки")));
}

void OmbrinaDay::keepUnsaved() {
    // A practice run's panel types into the practice model, whose records are not the user's.
    const QList<Entry> typed =
        m_active->current() == m_journal.get() ? m_root->unsaved() : QList<Entry>();
    try {
        m_journal->rescue(typed);
    } catch (const std::exception&) {
        // Nowhere left to tell the user: the program is on its way out.
    }
}

bool OmbrinaDay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_window && event->type() == QEvent::Show) {
        // Whenever the main window shows: to the front, and the updater started once.
        m_window->raise();
        m_window->activateWindow();
        m_updates.start(m_journal.get());
    }
    // Closing the main window ends the program: what is unsaved is kept while every view
    // still holds it.
    if (watched == m_window && event->type() == QEvent::Close)
        if (QuitGuard* guard = QuitGuard::current()) guard->leave();
    return QObject::eventFilter(watched, event);
}
