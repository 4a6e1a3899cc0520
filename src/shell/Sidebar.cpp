// The navigation column of the workspace.
#include "shell/Sidebar.h"

#include "design/Color.h"
#include "design/Divider.h"
#include "design/Fonts.h"
#include "design/FormAction.h"
#include "design/RowButton.h"
#include "design/SettingsLink.h"
#include "design/ShellSizes.h"
#include "design/SidebarIcon.h"
#include "design/ThemedPalette.h"
#include "language/L.h"
#include "model/Defaults.h"
#include "model/Follower.h"
#include "shell/Guide.h"
#include "shell/SidebarRow.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Both keys are read with a default of false, so an untouched installation shows the short list
// with its group closed. The constructor follows them, so writing either one is enough to bring
// the column up to date through sync().
const QString kAllTools = QStringLiteral("allTools");
const QString kExpanded = QStringLiteral("expandedTools");

/// The pages with a row, in the order they are made.
constexpr Page::Value kRowPages[] = {Page::today,  Page::inbox,  Page::week,     Page::focus,
                                     Page::season, Page::year,   Page::projects, Page::notes,
                                     Page::review, Page::archive};
/// The "Ещё" group's order differs from that of the two sections.
constexpr Page::Value kMorePages[] = {Page::notes, Page::projects, Page::season,
                                      Page::year,  Page::review,   Page::archive};

} // namespace

// The order of the calls matters. build() makes the widgets that everything after it dereferences.
// arrange() has to be called here by name: m_arrangedAllTools starts as false, so with the setting
// off sync() would see no difference and the list layout would stay empty. The model comes after
// that, because setModel() ends in a sync().
Sidebar::Sidebar(Model* model, QWidget* parent)
    : QWidget(parent), m_follower(new Follower(this, [this] { sync(); })) {
    setThemedRole(this, QPalette::Window, Color::rail);
    setAutoFillBackground(true);
    build();
    m_follower->followSettings({kAllTools, kExpanded, Defaults::guidanceKey});
    m_follower->followLanguage();
    arrange();
    setModel(model);
    setMetrics(m_size);
}

// The folder link and the leave button are absent here because their texts depend on the model;
// sync() sets them once it knows there is one.
void Sidebar::syncTexts() {
    for (auto it = m_rows.begin(); it != m_rows.end(); ++it)
        it.value()->setTitle(Page(Page::Value(it.key())).label());
    m_more->setTitle(L("Ещё"));
    m_plans->setText(L("Планы"));
    m_records->setText(L("Записи"));
    m_firstSteps->setText(L("Первые шаги"));
    m_demoTitle->setText(L("Пример Ильвара"));
    m_demoNote->setText(L("Изменения не сохраняются"));
    m_restart->setTitle(L("Перезапуск"));
    m_restart->setToolTip(L("Вернуться за 10 минут"));
    m_settings->setToolTip(L("Настройки"));
    m_settings->setAccessibleName(L("Настройки"));
}

// The label gets no font here; setMetrics() gives the section titles theirs, so a new title has to
// be added to the loop there too.
QLabel* Sidebar::sectionTitle(const QString& title) {
    auto* label = new QLabel(title, m_list);
    setForeground(label, Color::secondary);
    label->setContentsMargins(8, 8, 8, 2);
    return label;
}

// Makes each widget once, whatever the settings say. Later changes only reorder, show or hide
// them, so the pointers stay valid for the life of the column.
void Sidebar::build() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_list = new QWidget;
    m_list->setAutoFillBackground(false);
    m_listLayout = new QVBoxLayout(m_list);
    m_listLayout->setContentsMargins(ShellSizes::sidebarListPadding, ShellSizes::sidebarListPadding,
                                     ShellSizes::sidebarListPadding,
                                     ShellSizes::sidebarListPadding);
    m_listLayout->setSpacing(ShellSizes::sidebarRowSpacing);
    // The list was made without a parent; the scroll area takes ownership of it here. Its layout
    // stays empty until arrange() fills it.
    m_scroll->setWidget(m_list);
    layout->addWidget(m_scroll, 1);

    // A row is made for each page even if it starts out hidden. arrange() and sync() look rows up
    // without a null check, so a page named in either of them must also be in kRowPages.
    for (Page::Value value : kRowPages) {
        const Page page(value);
        auto* row = new SidebarRow(page, page.label(), SidebarRow::Style::row, m_list);
        // The page is captured by value because the loop's variable is gone by the time the row is
        // clicked.
        connect(row, &QAbstractButton::clicked, this, [this, page] { select(page); });
        m_rows.insert(value, row);
    }
    // This row stands for no page and is kept out of m_rows, so it is never marked as selected and
    // selection() cannot return it.
    m_more = new SidebarRow(std::nullopt, L("Ещё"), SidebarRow::Style::disclosure, m_list);
    connect(m_more, &QAbstractButton::clicked, this, &Sidebar::toggleMore);
    m_plans = sectionTitle(L("Планы"));
    m_records = sectionTitle(L("Записи"));
    m_firstSteps = sectionTitle(L("Первые шаги"));
    // m_model is still null at this point; setModel() hands the guide its model.
    m_guide = new Guide(m_model, m_list);
    m_guide->setContentsMargins(8, 0, 8, 0);

    // The bottom block stays below the scrolling rows.
    m_bottom = new QWidget(this);
    auto* bottom = new QVBoxLayout(m_bottom);
    bottom->setContentsMargins(ShellSizes::sidebarBlockPadding, ShellSizes::sidebarBlockPadding,
                               ShellSizes::sidebarBlockPadding, ShellSizes::sidebarBlockPadding);
    bottom->setSpacing(ShellSizes::sidebarBlockSpacing);

    m_demo = new QWidget(m_bottom);
    auto* demo = new QVBoxLayout(m_demo);
    demo->setContentsMargins(0, 0, 0, 0);
    demo->setSpacing(ShellSizes::sidebarBlockSpacing);
    m_demoTitle = new QLabel(L("Пример Ильвара"), m_demo);
    m_demoTitle->setFont(systemFont(ShellSizes::sidebarHeadlinePoints, QFont::DemiBold));
    setForeground(m_demoTitle, Color::ink);
    m_demoNote = new QLabel(L("Изменения не сохраняются"), m_demo);
    m_demoNote->setFont(systemFont(ShellSizes::sidebarCaptionPoints));
    setForeground(m_demoNote, Color::secondary);
    // The text stays empty until sync() knows whether the model has a journal to go back to.
    m_leave = new FormAction(QString(), FormDesign::primary, m_demo);
    connect(m_leave, &QAbstractButton::clicked, this, [this] {
        if (m_model) m_model->leaveDemo();
    });
    demo->addWidget(m_demoTitle);
    demo->addWidget(m_demoNote);
    demo->addWidget(m_leave, 0, Qt::AlignLeft);
    bottom->addWidget(m_demo);

    m_restart =
        new SidebarRow(Page(Page::restart), L("Перезапуск"), SidebarRow::Style::link, m_bottom);
    m_restart->setToolTip(L("Вернуться за 10 минут"));
    connect(m_restart, &QAbstractButton::clicked, this, [this] {
        if (m_model) m_model->go(Page::restart);
    });
    bottom->addWidget(m_restart);
    bottom->addWidget(new Divider(Qt::Horizontal, m_bottom));

    auto* line = new QHBoxLayout;
    line->setContentsMargins(0, 0, 0, 0);
    m_folder =
        new SidebarRow(Page(Page::folder), L("Моя папка"), SidebarRow::Style::link, m_bottom);
    // The folder's name can be of any length. The Preferred policy lets the row become narrower
    // than its hint, and its stretch of 1 gives it the width the settings button leaves over.
    m_folder->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    connect(m_folder, &QAbstractButton::clicked, this, [this] {
        if (m_model) m_model->go(Page::folder);
    });
    auto* settings = new RowButton(Qt::Horizontal, m_bottom);
    settings->setFixedSize(ShellSizes::sidebarSettingsSide, ShellSizes::sidebarSettingsSide);
    settings->add(new SidebarIcon(Page(Page::settings), settings), 0, Qt::AlignCenter);
    settings->setToolTip(L("Настройки"));
    settings->setAccessibleName(L("Настройки"));
    connect(settings, &QAbstractButton::clicked, this, [] { SettingsLink::shared().open(); });
    m_settings = settings;
    line->addWidget(m_folder, 1);
    line->addWidget(m_settings, 0);
    bottom->addLayout(line);
    layout->addWidget(m_bottom, 0);
}

void Sidebar::setModel(Model* model) {
    // Only a repeated non-null model is skipped. Null always goes through, so the guide and the
    // follower let go of the previous model as well.
    if (model && model == m_model && m_follower->model() == model) return;
    m_model = model;
    m_guide->setModel(model);
    // The focus countdown and the toast change often and show nowhere here.
    m_follower->follow(model,
                       Follower::Fields::allBut({Model::Field::remaining, Model::Field::toast,
                                                 Model::Field::noticeID, Model::Field::undo}));
    sync();
}

void Sidebar::setMetrics(const WorkspaceSize& size) {
    m_size = size;
    const QFont font = size.font(13);
    for (SidebarRow* row : m_rows)
        row->setMetrics(size);
    m_more->setMetrics(size);
    for (QLabel* title : {m_plans, m_records, m_firstSteps})
        title->setFont(size.font(11, QFont::DemiBold));
    m_guide->setFont(font);
    m_bottom->setFont(size.font(12));
    for (SidebarRow* link : {m_restart, m_folder}) {
        link->setTextSize(12);
        link->setMetrics(size);
    }
    // m_settings is held as a plain QWidget, so the icon inside it is found by type.
    if (auto* icon = m_settings->findChild<SidebarIcon*>()) icon->setSize(size);
}

// Decides order, indentation and the section headings; whether a single page row shows is left to
// sync(). With all tools on the list has 12 items: four rows, then two titles with three rows
// under each. With it off there are 13: the same four rows, the disclosure row, six rows, and the
// tip's title and body.
void Sidebar::arrange() {
    const bool allTools = Defaults::shared().flag(kAllTools, false);
    m_arrangedAllTools = allTools;
    QList<QWidget*> order;
    for (Page::Value page : {Page::today, Page::inbox, Page::week, Page::focus})
        order << m_rows.value(page);
    if (allTools) {
        order << m_plans << m_rows.value(Page::season) << m_rows.value(Page::year)
              << m_rows.value(Page::projects) << m_records << m_rows.value(Page::notes)
              << m_rows.value(Page::review) << m_rows.value(Page::archive);
    } else {
        order << m_more;
        for (Page::Value page : kMorePages)
            order << m_rows.value(page);
        order << m_firstSteps << m_guide;
    }
    // Taking the items out leaves the widgets alive, so no row loses its state.
    while (QLayoutItem* item = m_listLayout->takeAt(0))
        delete item;
    for (QWidget* widget : order)
        m_listLayout->addWidget(widget);
    // The stretch is a layout item too and was taken out with the rest, so it is added again each
    // time. It keeps the rows at the top when the column is taller than the list.
    m_listLayout->addStretch(1);
    for (Page::Value page : kMorePages)
        m_rows.value(page)->setIndented(!allTools);
    for (QWidget* widget : {static_cast<QWidget*>(m_plans), static_cast<QWidget*>(m_records)})
        widget->setVisible(allTools);
    m_more->setVisible(!allTools);
    m_order = order;
}

// The highlight is not moved here; sync() sets it from the model's page, so the row and the page
// cannot disagree after a click.
void Sidebar::select(Page page) {
    // Choosing the row of the page already shown changes nothing, not even the viewed day.
    if (!m_model || m_model->page() == page) return;
    m_model->go(page);
}

// Only the setting is written. The follower watches this key, and the resulting sync() opens or
// closes the group. The first click finds nothing stored, reads false and stores true.
void Sidebar::toggleMore() {
    Defaults::shared().set(kExpanded, !Defaults::shared().flag(kExpanded, false));
}

// isHidden() tells what sync() last decided. isVisible() would also be false whenever the window
// itself is not showing.
bool Sidebar::guideShown() const {
    return !m_guide->isHidden();
}

void Sidebar::sync() {
    m_follower->cancel();
    // Texts and arrangement depend on settings alone, so they are refreshed before the check for a
    // model. Without one, everything below keeps its last state.
    syncTexts();
    const bool allTools = Defaults::shared().flag(kAllTools, false);
    if (allTools != m_arrangedAllTools) arrange();
    if (!m_model) return;
    const Model& m = *m_model;
    const bool expanded = Defaults::shared().flag(kExpanded, false);
    const bool guidance = Defaults::shared().guidance();

    // At most one row matches. On a page without a row, such as the folder page, none does, and
    // selection() returns nullopt.
    for (auto it = m_rows.begin(); it != m_rows.end(); ++it)
        it.value()->setSelected(m.page() == Page(Page::Value(it.key())));
    m_rows.value(Page::focus)->setVisible(m.hasFocus());
    const bool resting = m.isResting();
    // A count of 3 shows as "3"; zero, or any count while resting, gives an empty string.
    m_rows.value(Page::inbox)
        ->setCount(!resting && m.inboxCount() > 0 ? QString::number(m.inboxCount()) : QString());

    m_more->setOpen(expanded);
    // With all tools on, the six rows must be shown explicitly: if the group was closed before the
    // switch, they are still hidden from then.
    if (!allTools)
        for (Page::Value page : kMorePages)
            m_rows.value(page)->setVisible(expanded);
    else
        for (Page::Value page : kMorePages)
            m_rows.value(page)->show();

    // With all tools on this is always false, which also matters for layout: arrange() then leaves
    // the tip's title and body out, and if visible they would stay at their old place among the
    // rows.
    const bool steps = !allTools && guidance && !m.demo() && !resting && !m.returnAfterPause() &&
                       !m.firstJournalDay();
    m_firstSteps->setVisible(steps);
    m_guide->setVisible(steps);
    if (steps) m_guide->sync();

    m_demo->setVisible(m.demo());
    m_leave->setText(m.journal() ? L("В свой дневник") : L("Выйти из примера"));
    // cleanPath() drops a trailing slash, after which fileName() would be empty: "/home/me/Notes/"
    // gives "Notes". The root directory "/" still gives an empty name and falls back to the
    // general title, as does a model without a folder.
    const QString name = m.root() ? QFileInfo(QDir::cleanPath(*m.root())).fileName() : QString();
    m_folder->setTitle(name.isEmpty() ? L("Моя папка") : name);
}

// A selected row that is hidden does not count, for example one inside the closed group.
std::optional<Page> Sidebar::selection() const {
    for (auto it = m_rows.begin(); it != m_rows.end(); ++it)
        if (it.value()->selected() && !it.value()->isHidden()) return Page(Page::Value(it.key()));
    return std::nullopt;
}

// Walks m_order, so only widgets of the current arrangement can appear, in their order on screen.
// The guide's title is put in round brackets to tell it from the section titles. The cast to
// QLabel holds because the three widgets compared before it are all labels.
QStringList Sidebar::shownItems() const {
    QStringList items;
    for (QWidget* widget : m_order) {
        if (widget->isHidden()) continue;
        if (widget == m_plans || widget == m_records || widget == m_firstSteps)
            items << QStringLiteral("[%1]").arg(static_cast<QLabel*>(widget)->text());
        else if (widget == m_guide)
            items << QStringLiteral("(%1)").arg(m_guide->shownTitle());
        else if (auto* row = qobject_cast<SidebarRow*>(widget))
            items << row->title();
    }
    return items;
}
