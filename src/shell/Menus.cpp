// The menu table.
#include "shell/Menus.h"
#include "model/ProjectLinks.h"

#include "design/Desktop.h"
#include "design/WorkspaceSize.h"
#include "language/L.h"
#include "model/ActiveModel.h"
#include "model/Defaults.h"
#include "model/Follower.h"
#include "model/Model.h"
#include "platform/QuitGuard.h"
#include "shell/About.h"
#include "updates/Updates.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>

namespace {
// The sidebar command flips this setting, the constructor follows it and sync() reads it, so all
// three must use the same key. A press only stores the new value, and the changed title arrives
// through the follower.
const QString kHidden = QStringLiteral("hidden");

int zoom() {
    return Defaults::shared().zoom();
}
} // namespace

// Actions are made first, without titles or enabled states, and the closing sync() fills in both.
// The follower exists from the start but follows nothing until every action is in place, because
// sync() looks each one up by name.
Menus::Menus(ActiveModel& active, Updates& updates, Windows windows, QMenuBar* bar, QObject* parent)
    : QObject(parent), m_active(active), m_updates(updates), m_windows(std::move(windows)),
      m_follower(new Follower(this, [this] { sync(); })) {
    // Linux has no application menu: settings and quitting close the File menu, About and the
    // update check open the Help menu. Their roles let a macOS build move them back.
    m_file = bar->addMenu(QString());
    // Each command calls m() inside its lambda, when it runs. A pointer taken here would go on
    // naming the model that was active when the menus were built.
    add(m_file, QStringLiteral("quick"), [this] {
        m()->setPanel(Panel(Panel::quick));
    })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    add(m_file, QStringLiteral("open"), [this] {
        m()->choose(false);
    })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    add(m_file, QStringLiteral("search"), [this] {
        m()->setPanel(Panel(Panel::search));
    })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    add(m_file, QStringLiteral("refresh"), [this] {
        m()->refresh();
    })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    m_file->addSeparator();
    QAction* settings = add(m_file, QStringLiteral("settings"), [this] {
        // The application may leave this function empty, and calling an empty std::function
        // throws, so the command then does nothing.
        if (m_windows.settings) m_windows.settings();
    });
    settings->setMenuRole(QAction::PreferencesRole);
    // Ctrl+, as desktop applications open their settings (the platform sequence is empty here).
    settings->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma));
    m_file->addSeparator();
    QAction* quit = add(m_file, QStringLiteral("quit"), [] {
        // Unsaved text is kept before anything closes.
        if (QuitGuard* guard = QuitGuard::current()) guard->leave();
        // Runs after the guard, since quitting ends the event loop the application lives on.
        QApplication::quit();
    });
    quit->setMenuRole(QAction::QuitRole);
    quit->setShortcut(QKeySequence::Quit);

    m_view = bar->addMenu(QString());
    add(m_view, QStringLiteral("sidebar"), [] {
        // A missing setting counts as false, that is, sidebar shown, so the first use stores true
        // and hides it.
        Defaults::shared().set(kHidden, !Defaults::shared().flag(kHidden, false));
    })->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S));
    m_view->addSeparator();
    add(m_view, QStringLiteral("zoomIn"), [] {
        zoomBy(1);
    })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Equal));
    add(m_view, QStringLiteral("zoomOut"), [] {
        zoomBy(-1);
    })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
    add(m_view, QStringLiteral("zoomReset"), [] {
        // Zero is the reset request, not a step of no size.
        zoomBy(0);
    })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));

    m_day = bar->addMenu(QString());
    add(m_day, QStringLiteral("today"), [this] {
        m()->change(m()->now());
    })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_1));
    add(m_day, QStringLiteral("inbox"), [this] {
        m()->go(Page::inbox);
    })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_2));
    add(m_day, QStringLiteral("week"), [this] {
        m()->go(Page::week);
    })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_3));
    m_day->addSeparator();
    add(m_day, QStringLiteral("evening"), [this] {
        m()->setPanel(Panel(Panel::evening));
    })->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E));

    m_help = bar->addMenu(QString());
    add(m_help, QStringLiteral("about"), [this] {
        if (m_windows.about) m_windows.about();
    })->setMenuRole(QAction::AboutRole);
    add(m_help, QStringLiteral("updates"), [this] {
        m_updates.check();
    })->setMenuRole(QAction::ApplicationSpecificRole);
    m_help->addSeparator();
    add(m_help, QStringLiteral("walkthrough"),
        [this] { m()->setPanel(Panel(Panel::walkthrough)); });
    add(m_help, QStringLiteral("essay"),
        [] { Desktop::shared().openUrl(ProjectLinks::fileOverApp()); });
    add(m_help, QStringLiteral("help"), [this] { m()->setPanel(Panel(Panel::help)); });

    // The menus read only these; the focus countdown, the index and the toast stay out.
    const Follower::Fields fields{
        Model::Field::panel, Model::Field::showWelcome, Model::Field::saving, Model::Field::busy,
        Model::Field::page,  Model::Field::now,         Model::Field::date};
    // Following starts only now because a sync() run before the last add() would find no action
    // under some names.
    m_follower->follow(m_active, fields);
    // The zoom step decides whether zoomIn and zoomOut are enabled, and the hidden flag decides
    // the sidebar title. Neither is a field of the model, so they are followed separately.
    m_follower->followSettings({Defaults::zoomKey, kHidden});
    m_follower->followLanguage();
    // Whether a check is possible belongs to the updater, so no followed model field or setting
    // would report its change.
    connect(&m_updates, &Updates::canCheckChanged, this, [this] { sync(); });
    sync();
}

// Makes one command, owned by its menu, and files it in m_actions under the name that sync() uses.
// A new command needs a matching set() line there, or it stays without a title. The action is
// returned so that the caller can chain a shortcut or a role.
QAction* Menus::add(QMenu* menu, const QString& name, std::function<void()> run) {
    auto* action = new QAction(menu);
    action->setObjectName(name);
    // Checked again when it fires: a shortcut may come before the menus caught up.
    connect(action, &QAction::triggered, this, [this, action, run] {
        m_follower->flush();
        // Example: a panel opens and Ctrl+K arrives before the pending sync. The action still
        // looks enabled and fires, the flush disables it, and the search is not run.
        if (action->isEnabled()) run();
    });
    menu->addAction(action);
    m_actions.insert(name, action);
    return action;
}

// Asked anew on each call and not stored, so a command follows a switch of the active model.
Model* Menus::m() const {
    return m_active.current();
}

// Only the setting is written here; the menus learn of it by following the zoom key, which is why
// this can be static.
void Menus::zoomBy(int delta) {
    // Zero goes straight to step 0. Any other delta is added to the stored step and clamped, so +1
    // at the upper step stores the upper step again.
    const int step = delta == 0 ? 0
                                : std::clamp(zoom() + delta, WorkspaceSize::steps.lower,
                                             WorkspaceSize::steps.upper);
    Defaults::shared().setZoom(step);
}

void Menus::sync() {
    // This run does the work of any update still waiting, so the waiting one is dropped.
    m_follower->cancel();
    Model* model = m();
    // With no active model the titles and states stay as they were last set.
    if (!model) return;
    const bool panel = model->panel().has_value();
    const bool welcome = model->showWelcome();
    const bool saving = model->saving();
    const bool busy = model->busy();
    // A model with a journal counts as practice; of the commands here only "open" is barred by it.
    const bool practice = model->journal() != nullptr;
    const int step = zoom();

    // The lookup gives null for an unknown name and the result is used unchecked, so every name
    // passed below must have been added in the constructor.
    const auto set = [this](const QString& name, const QString& title, bool enabled) {
        QAction* action = m_actions.value(name);
        action->setText(title);
        action->setEnabled(enabled);
    };

    set(QStringLiteral("about"), L("О Ombrina Day"), true);
    set(QStringLiteral("updates"), L("Проверить обновления…"),
        !saving && !busy && !panel && m_updates.canCheck());
    set(QStringLiteral("settings"), L("Настройки…"), true);
    set(QStringLiteral("quit"), L("Завершить Ombrina Day"), true);

    // Menu titles are set here and not in the constructor, so that a language switch renews them
    // along with the commands.
    m_file->setTitle(L("Файл"));
    set(QStringLiteral("quick"), L("Быстрая запись"), !welcome && !panel && !saving);
    set(QStringLiteral("open"), L("Открыть папку…"), !panel && !saving && !busy && !practice);
    set(QStringLiteral("search"), L("Поиск"), !welcome && !panel && !saving);
    set(QStringLiteral("refresh"), L("Обновить"), true);

    m_view->setTitle(L("Вид"));
    // The title names what the next press will do: with the flag true the sidebar is hidden and
    // the command offers to show it.
    const bool hidden = Defaults::shared().flag(kHidden, false);
    set(QStringLiteral("sidebar"),
        hidden ? L("Показать боковую панель") : L("Скрыть боковую панель"),
        !welcome && model->page() != Page::focus);
    set(QStringLiteral("zoomIn"), L("Увеличить текст"), step < WorkspaceSize::steps.upper);
    set(QStringLiteral("zoomOut"), L("Уменьшить текст"), step > WorkspaceSize::steps.lower);
    set(QStringLiteral("zoomReset"), L("Стандартный размер текста"), true);

    m_day->setTitle(L("День"));
    const bool day = !welcome && !panel;
    // The actions below get the same value as the menu, because the handler made in add() tests
    // the action's own state and not the menu's.
    m_day->setEnabled(day);
    set(QStringLiteral("today"), L("Сегодня"), day);
    set(QStringLiteral("inbox"), L("Входящие"), day);
    set(QStringLiteral("week"), L("Неделя"), day);
    set(QStringLiteral("evening"), L("Итоги дня"), day && model->canReflectOnDate());

    // This menu is never disabled as a whole. On the welcome page, with no panel open and the
    // model neither busy nor saving, the day commands are off while the walkthrough and the help
    // can still be opened.
    m_help->setTitle(L("Справка"));
    set(QStringLiteral("walkthrough"), L("Пройти обучение"), !panel && !busy && !saving);
    set(QStringLiteral("essay"), QStringLiteral("File over app · Ombrina Day"), true);
    set(QStringLiteral("help"), L("Как пользоваться Ombrina Day"), !panel);
}
