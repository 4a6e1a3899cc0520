// The workspace's toolbar.
#include "shell/WorkspaceToolbar.h"

#include "design/ShellSizes.h"
#include "model/Follower.h"

#include "design/ClockText.h"
#include "design/Color.h"
#include "design/KeyNames.h"
#include "design/SettingsLink.h"
#include "design/Symbols.h"
#include "design/ThemedPalette.h"
#include "language/L.h"
#include "model/Model.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>

namespace {
// Builds a row of buttons and a menu whose handlers act on the current model, and derives their
// texts, symbols and visibility from that model in `sync`. The follower calls `sync` on changes;
// `setModel` and the opening menu call it directly. Each button carries its symbol's name in a
// dynamic property, so the icons can be redrawn in a new ink colour without a separate list.
const char* kSymbolProperty = "ombrinaSymbol";
} // namespace

WorkspaceToolbar::WorkspaceToolbar(Model* model, QWidget* parent)
    : QWidget(parent), m_follower(new Follower(this, [this] { sync(); })) {
    setThemedRole(this, QPalette::Window, Color::paper);
    setAutoFillBackground(true);
    setForeground(this, Color::ink);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(ShellSizes::toolbarMargin, ShellSizes::toolbarMargin / 2,
                               ShellSizes::toolbarMargin, ShellSizes::toolbarMargin / 2);
    layout->setSpacing(ShellSizes::toolbarSpacing);

    // Texts and help texts come with `syncTexts`.
    m_previous = button(QStringLiteral("chevron.left"), Qt::ToolButtonIconOnly);
    // The day buttons, the two ways back to today and the timer are all created here once; `sync`
    // only shows or hides them.
    m_next = button(QStringLiteral("chevron.right"), Qt::ToolButtonIconOnly);
    m_todayText = button(QString(), Qt::ToolButtonTextOnly);
    m_sun = button(QStringLiteral("sun.max"), Qt::ToolButtonIconOnly);
    m_timer = button(QStringLiteral("timer"), Qt::ToolButtonTextBesideIcon);
    m_capture = button(QStringLiteral("plus"), Qt::ToolButtonIconOnly);
    m_search = button(QStringLiteral("magnifyingglass"), Qt::ToolButtonIconOnly);
    m_more = button(QStringLiteral("ellipsis"), Qt::ToolButtonIconOnly);
    // A click opens the menu at once, so this button has no `clicked` handler.
    m_more->setPopupMode(QToolButton::InstantPopup);
    // The menu's own arrow is hidden: the ellipsis says enough.
    m_more->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0; }"));

    m_menu = new QMenu(m_more);
    // The items in order; their titles come with `syncTexts`.
    auto act = [this](auto handler) {
        QAction* action = m_menu->addAction(QString());
        // An item's place in this list is its only link to its title: `syncTexts` gives
        // `m_menuItems[i]` the text `items[i]`. A new `act` call therefore needs a title at the
        // same place there. The separator is added directly to the menu and takes no place.
        m_menuItems << action;
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    // "Выбрать намерение"
    act([this] {
        // The handlers read `m_model` at the time of the click, so `setModel` need not reconnect
        // them. The pointer turns null when the model is destroyed, and the click then does
        // nothing.
        if (m_model) m_model->setPanel(Panel(Panel::morning));
    });
    // "Подвести итоги дня"
    m_reflect = act([this] {
        if (m_model) m_model->setPanel(Panel(Panel::evening));
    });
    // "Перезапуск за 10 минут"
    act([this] {
        if (m_model) m_model->go(Page::restart);
    });
    m_menu->addSeparator();
    // "Моя папка"
    act([this] {
        if (m_model) m_model->go(Page::folder);
    });
    // "Настройки…"
    act([] { SettingsLink::shared().open(); });
    // "Пройти обучение"
    act([this] {
        if (m_model) m_model->setPanel(Panel(Panel::walkthrough));
    });
    // "Как пользоваться"
    act([this] {
        if (m_model) m_model->setPanel(Panel(Panel::help));
    });
    m_more->setMenu(m_menu);
    // Brings the titles and the enabled state of `m_reflect` up to date just before the menu is
    // seen.
    connect(m_menu, &QMenu::aboutToShow, this, &WorkspaceToolbar::sync);

    // `plus` steps by calendar day and keeps the time of day: 14:00 becomes 14:00 of the day
    // before, even when a clock change makes the day 23 or 25 hours long.
    connect(m_previous, &QToolButton::clicked, this, [this] {
        if (m_model) m_model->setDate(m_model->date().plus(-1));
    });
    connect(m_next, &QToolButton::clicked, this, [this] {
        if (m_model) m_model->setDate(m_model->date().plus(1));
    });
    connect(m_todayText, &QToolButton::clicked, this, [this] {
        if (m_model) m_model->change(m_model->now());
    });
    connect(m_sun, &QToolButton::clicked, this, [this] {
        if (m_model) m_model->go(Page::today);
    });
    connect(m_timer, &QToolButton::clicked, this, [this] {
        if (m_model) m_model->go(Page::focus);
    });
    connect(m_capture, &QToolButton::clicked, this, [this] {
        if (m_model) m_model->setPanel(Panel(Panel::quick));
    });
    connect(m_search, &QToolButton::clicked, this, [this] {
        if (m_model) m_model->setPanel(Panel(Panel::search));
    });

    layout->addWidget(m_previous);
    layout->addWidget(m_next);
    layout->addWidget(m_todayText);
    layout->addWidget(m_sun);
    // The stretch keeps the day buttons at the leading edge and pushes the rest to the trailing
    // edge.
    layout->addStretch(1);
    layout->addWidget(m_timer);
    layout->addWidget(m_capture);
    layout->addWidget(m_search);
    layout->addWidget(m_more);

    // The icons were just drawn in this colour; noting it spares the first `sync` a second
    // drawing.
    m_symbolColour = Color::ink.resolved();
    m_follower->followLook();
    m_follower->followLanguage();
    // Comes last because it runs `sync`, which touches the buttons, the menu items and
    // `m_reflect`.
    setModel(model);
}

void WorkspaceToolbar::syncTexts() {
    // Buttons that show only an icon still need a name for screen readers. The timer is left out
    // here, as its text is the clock that `sync` writes.
    const auto name = [](QToolButton* button, const QString& text) {
        button->setText(text);
        button->setAccessibleName(text);
    };
    name(m_previous, L("Предыдущий день"));
    m_previous->setToolTip(L("Предыдущий день"));
    name(m_next, L("Следующий день"));
    m_next->setToolTip(L("Следующий день"));
    name(m_todayText, L("Сегодня"));
    name(m_sun, L("Сегодня"));
    m_sun->setToolTip(L("К сегодняшнему дню"));
    name(m_capture, L("Записать"));
    // The help texts name the shortcuts; shown with this platform's key names.
    m_capture->setToolTip(keyNames(L("Записать во Входящие (⌘N)")));
    name(m_search, L("Поиск"));
    m_search->setToolTip(keyNames(L("Поиск (⌘K)")));
    name(m_more, L("Ещё"));
    const QString items[] = {
        L("Выбрать намерение"), L("Подвести итоги дня"), L("Перезапуск за 10 минут"),
        L("Моя папка"),         L("Настройки…"),         L("Пройти обучение"),
        L("Как пользоваться")};
    for (qsizetype i = 0; i < m_menuItems.size(); ++i)
        m_menuItems[i]->setText(items[i]);
}

// The toolbar is the parent, which is how `repaintSymbols` finds the button. With `TabFocus` a
// click does not take the keyboard focus from the page.
QToolButton* WorkspaceToolbar::button(const QString& symbol, Qt::ToolButtonStyle style) {
    auto* button = new QToolButton(this);
    button->setAutoRaise(true);
    button->setToolButtonStyle(style);
    button->setIconSize(QSize(ShellSizes::toolbarSymbolSide, ShellSizes::toolbarSymbolSide));
    button->setFocusPolicy(Qt::TabFocus);
    setSymbol(button, symbol);
    return button;
}

void WorkspaceToolbar::setSymbol(QToolButton* button, const QString& symbol) {
    // Skips the drawing when the same symbol is already shown, as `sync` asks for the timer's
    // symbol on every pass with a focus. The colour is not compared here; `repaintSymbols` handles
    // that.
    if (button->property(kSymbolProperty).toString() == symbol && !button->icon().isNull()) return;
    button->setProperty(kSymbolProperty, symbol);
    button->setIcon(symbol.isEmpty() ? QIcon()
                                     : Symbols::icon(symbol, Color::ink.resolved(),
                                                     ShellSizes::toolbarSymbolSide));
}

QString WorkspaceToolbar::symbolOf(const QToolButton* button) {
    return button->property(kSymbolProperty).toString();
}

void WorkspaceToolbar::repaintSymbols() {
    m_symbolColour = Color::ink.resolved();
    // The search covers all tool buttons below this widget, and one without a stored symbol gets
    // an empty icon. Create buttons through `button` so that their icons survive a change of look.
    for (QToolButton* button : findChildren<QToolButton*>()) {
        const QString symbol = symbolOf(button);
        button->setIcon(symbol.isEmpty() ? QIcon()
                                         : Symbols::icon(symbol, Color::ink.resolved(),
                                                         ShellSizes::toolbarSymbolSide));
    }
}

void WorkspaceToolbar::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange) repaintSymbols();
    QWidget::changeEvent(event);
}

void WorkspaceToolbar::setModel(Model* model) {
    // Returns early only if both the toolbar and the follower already hold this model. Null always
    // goes through.
    if (model && model == m_model && m_follower->model() == model) return;
    m_model = model;
    // A change to a field not listed here does not by itself run `sync`, so a new value read there
    // needs its field added.
    m_follower->follow(model,
                       {Model::Field::page, Model::Field::date, Model::Field::now,
                        Model::Field::focusPath, Model::Field::remaining, Model::Field::deadline,
                        Model::Field::focusFinished, Model::Field::busy, Model::Field::saving});
    sync();
}

void WorkspaceToolbar::sync() {
    m_follower->cancel();
    syncTexts();
    if (Color::ink.resolved() != m_symbolColour) repaintSymbols();
    // Without a model the texts still follow the language, while visibility and the timer stay as
    // they were.
    if (!m_model) return;
    const Model& m = *m_model;
    const bool today = m.page() == Page::today;
    m_previous->setVisible(today);
    m_next->setVisible(today);
    // Days are compared by key, not by moment: 09:00 and 17:30 of one day match and hide the
    // button, while 23:59 and 00:01 the next day differ. Since `m_sun` shows only off the today
    // page, the two never appear together.
    m_todayText->setVisible(today && m.date().key() != m.now().key());
    m_sun->setVisible(!today);

    m_timer->setVisible(m.hasFocus());
    if (m.hasFocus()) {
        // A missing deadline alone does not mean paused, as the focus may have finished. Finished
        // shows the plain timer symbol with "Время вышло"; unfinished without a deadline shows the
        // pause symbol; unfinished with one offers the way back to the timer.
        const bool paused = !m.deadline() && !m.focusFinished();
        m_timer->setText(clockText(m.remaining()));
        setSymbol(m_timer, paused ? QStringLiteral("pause.circle") : QStringLiteral("timer"));
        m_timer->setToolTip(m.focusFinished() ? L("Время вышло")
                            : !m.deadline()   ? L("Таймер на паузе")
                                              : L("Вернуться к таймеру"));
        // Repeated with each new clock text, so the spoken name matches the time on the button.
        m_timer->setAccessibleName(m_timer->text());
    }
    m_reflect->setEnabled(m.canReflectOnDate());
}
