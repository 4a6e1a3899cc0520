// The workspace's toolbar.
#include "shell/WorkspaceToolbar.h"

#include "design/Appearance.h"
#include "design/Color.h"
#include "design/L.h"
#include "design/Symbols.h"
#include "design/ThemedPalette.h"
#include "model/Model.h"
#include "shell/ClockText.h"
#include "shell/SettingsLink.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>

namespace {
const char* kSymbolProperty = "ombrinaSymbol";
/// Side of a toolbar symbol, and the toolbar's own margins, as the platform's toolbar has them.
constexpr int kSymbolSide = 18;
constexpr int kMargin = 8;
constexpr int kSpacing = 4;
} // namespace

WorkspaceToolbar::WorkspaceToolbar(Model* model, QWidget* parent) : QWidget(parent) {
    setThemedRole(this, QPalette::Window, Color::paper);
    setAutoFillBackground(true);
    setForeground(this, Color::ink);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin / 2, kMargin, kMargin / 2);
    layout->setSpacing(kSpacing);

    m_previous =
        button(L("Предыдущий день"), QStringLiteral("chevron.left"), Qt::ToolButtonIconOnly);
    m_previous->setToolTip(L("Предыдущий день"));
    m_next = button(L("Следующий день"), QStringLiteral("chevron.right"), Qt::ToolButtonIconOnly);
    m_next->setToolTip(L("Следующий день"));
    m_todayText = button(L("Сегодня"), QString(), Qt::ToolButtonTextOnly);
    m_sun = button(L("Сегодня"), QStringLiteral("sun.max"), Qt::ToolButtonIconOnly);
    m_sun->setToolTip(L("К сегодняшнему дню"));
    m_timer = button(QString(), QStringLiteral("timer"), Qt::ToolButtonTextBesideIcon);
    m_capture = button(L("Записать"), QStringLiteral("plus"), Qt::ToolButtonIconOnly);
    m_capture->setToolTip(L("Записать во Входящие (⌘N)"));
    m_search = button(L("Поиск"), QStringLiteral("magnifyingglass"), Qt::ToolButtonIconOnly);
    m_search->setToolTip(L("Поиск (⌘K)"));
    m_more = button(L("Ещё"), QStringLiteral("ellipsis"), Qt::ToolButtonIconOnly);
    m_more->setPopupMode(QToolButton::InstantPopup);
    // The menu's own arrow is hidden: the ellipsis says enough.
    m_more->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0; }"));

    m_menu = new QMenu(m_more);
    auto act = [this](const QString& text, auto handler) {
        QAction* action = m_menu->addAction(text);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    act(L("Выбрать намерение"), [this] {
        if (m_model) m_model->setPanel(Panel(Panel::morning));
    });
    m_reflect = act(L("Подвести итоги дня"), [this] {
        if (m_model) m_model->setPanel(Panel(Panel::evening));
    });
    act(L("Перезапуск за 10 минут"), [this] {
        if (m_model) m_model->go(Page::restart);
    });
    m_menu->addSeparator();
    act(L("Моя папка"), [this] {
        if (m_model) m_model->go(Page::folder);
    });
    act(L("Настройки…"), [] { SettingsLink::shared().open(); });
    act(L("Пройти обучение"), [this] {
        if (m_model) m_model->setPanel(Panel(Panel::walkthrough));
    });
    act(L("Как пользоваться"), [this] {
        if (m_model) m_model->setPanel(Panel(Panel::help));
    });
    m_more->setMenu(m_menu);
    connect(m_menu, &QMenu::aboutToShow, this, &WorkspaceToolbar::sync);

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
    layout->addStretch(1);
    layout->addWidget(m_timer);
    layout->addWidget(m_capture);
    layout->addWidget(m_search);
    layout->addWidget(m_more);

    connect(&Appearance::shared(), &Appearance::changed, this, &WorkspaceToolbar::repaintSymbols);
    setModel(model);
}

QToolButton* WorkspaceToolbar::button(const QString& text, const QString& symbol,
                                      Qt::ToolButtonStyle style) {
    auto* button = new QToolButton(this);
    button->setText(text);
    button->setAccessibleName(text);
    button->setAutoRaise(true);
    button->setToolButtonStyle(style);
    button->setIconSize(QSize(kSymbolSide, kSymbolSide));
    button->setFocusPolicy(Qt::TabFocus);
    setSymbol(button, symbol);
    return button;
}

void WorkspaceToolbar::setSymbol(QToolButton* button, const QString& symbol) {
    if (button->property(kSymbolProperty).toString() == symbol && !button->icon().isNull()) return;
    button->setProperty(kSymbolProperty, symbol);
    button->setIcon(symbol.isEmpty() ? QIcon()
                                     : Symbols::icon(symbol, Color::ink.resolved(), kSymbolSide));
}

QString WorkspaceToolbar::symbolOf(const QToolButton* button) {
    return button->property(kSymbolProperty).toString();
}

void WorkspaceToolbar::repaintSymbols() {
    for (QToolButton* button : findChildren<QToolButton*>()) {
        const QString symbol = symbolOf(button);
        button->setIcon(
            symbol.isEmpty() ? QIcon() : Symbols::icon(symbol, Color::ink.resolved(), kSymbolSide));
    }
}

void WorkspaceToolbar::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange) repaintSymbols();
    QWidget::changeEvent(event);
}

void WorkspaceToolbar::setModel(Model* model) {
    if (model == m_model && m_connection) return;
    disconnect(m_connection);
    m_model = model;
    if (model)
        m_connection = connect(model, &Model::changed, this, [this](Model::Field field) {
            switch (field) {
            case Model::Field::page:
            case Model::Field::date:
            case Model::Field::now:
            case Model::Field::focusPath:
            case Model::Field::remaining:
            case Model::Field::deadline:
            case Model::Field::focusFinished:
            case Model::Field::busy:
            case Model::Field::saving:
                sync();
                break;
            default:
                break;
            }
        });
    sync();
}

void WorkspaceToolbar::sync() {
    if (!m_model) return;
    const Model& m = *m_model;
    const bool today = m.page() == Page::today;
    m_previous->setVisible(today);
    m_next->setVisible(today);
    m_todayText->setVisible(today && m.date().key() != m.now().key());
    m_sun->setVisible(!today);

    m_timer->setVisible(m.hasFocus());
    if (m.hasFocus()) {
        const bool paused = !m.deadline() && !m.focusFinished();
        m_timer->setText(clockText(m.remaining()));
        setSymbol(m_timer, paused ? QStringLiteral("pause.circle") : QStringLiteral("timer"));
        m_timer->setToolTip(m.focusFinished() ? L("Время вышло")
                            : !m.deadline()   ? L("Таймер на паузе")
                                              : L("Вернуться к таймеру"));
        m_timer->setAccessibleName(m_timer->text());
    }
    m_reflect->setEnabled(m.canReflectOnDate());
}
