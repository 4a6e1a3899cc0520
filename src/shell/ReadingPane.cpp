// The reading pane: page column, week column and the practice strip's place.
#include "shell/ReadingPane.h"
#include "model/Follower.h"

#include "design/Color.h"
#include "design/Divider.h"
#include "design/Fonts.h"
#include "design/ThemedPalette.h"
#include "model/Defaults.h"
#include "model/Model.h"
#include "sections/Sections.h"
#include "shell/SectionPages.h"
#include "shell/WeekCompanion.h"
#include "tutorial/PracticeHint.h"

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>

namespace {
/// From this unit (text-size step 3) controls take their large size.
constexpr double kLargeControlsUnit = 1.16;
/// Property of the content telling controls which size to take.
const char* kControlSize = "ombrinaControlSize";
} // namespace

ReadingPane::ReadingPane(Model* model, PageFactory today, QWidget* parent)
    : QWidget(parent), m_today(std::move(today)) {
    installSectionPages();
    setThemedRole(this, QPalette::Window, Color::paper);
    setAutoFillBackground(true);
    setForeground(this, Color::ink);
    setTint(this, Color::greenInk);

    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    stack->addWidget(new Divider(Qt::Horizontal, this));
    m_practice = new QWidget(this);
    m_practice->setLayout(new QVBoxLayout);
    m_practice->layout()->setContentsMargins(0, 0, 0, 0);
    // The strip decides itself whether it shows and takes room; it follows the active model.
    m_hint = new PracticeHint(model, m_practice);
    m_practice->layout()->addWidget(m_hint);
    stack->addWidget(m_practice);

    auto* centre = new QHBoxLayout;
    centre->setContentsMargins(0, 0, 0, 0);
    centre->setSpacing(0);
    m_row = new QWidget(this);
    m_rowLayout = new QHBoxLayout(m_row);
    m_rowLayout->setContentsMargins(0, 0, 0, 0);
    m_rowLayout->setSpacing(0);
    m_pageColumn = makeColumn();
    m_divider = new Divider(Qt::Vertical, m_row);
    m_weekColumn = makeColumn();
    m_rowLayout->addWidget(m_pageColumn, 1);
    m_rowLayout->addWidget(m_divider);
    m_rowLayout->addWidget(m_weekColumn);
    centre->addStretch(0);
    centre->addWidget(m_row, 1);
    centre->addStretch(0);
    stack->addLayout(centre, 1);

    m_size = WorkspaceSize{double(width()), double(height()), Defaults::shared().zoom()};
    m_follower = new Follower(this, [this] { sync(); });
    m_follower->followSettings({Defaults::zoomKey});
    setModel(model);
}

QScrollArea* ReadingPane::makeColumn() {
    auto* column = new QScrollArea(m_row);
    column->setFrameShape(QFrame::NoFrame);
    column->setWidgetResizable(true);
    column->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    column->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    column->viewport()->setAutoFillBackground(false);
    column->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return column;
}

void ReadingPane::setColumnContent(QScrollArea* column, QWidget* content) {
    // The content sits in a padded holder: the gutters at the sides, room above and below.
    auto* holder = new QWidget;
    holder->setAutoFillBackground(false);
    auto* layout = new QVBoxLayout(holder);
    layout->setSpacing(0);
    layout->addWidget(content);
    layout->addStretch(1);
    QWidget* old = column->takeWidget();
    column->setWidget(holder);
    // The old page may be in the middle of handling the click that changed the page.
    if (old) {
        old->hide();
        old->deleteLater();
    }
    column->verticalScrollBar()->setValue(0);
}

void ReadingPane::setModel(Model* model) {
    if (model && model == m_follower->model()) return;
    m_model = model;
    m_hint->setModel(model);
    m_follower->follow(model, {Model::Field::page});
    rebuild();
}

void ReadingPane::rebuild() {
    // The columns are identified by the page and the active model: a change of either starts
    // the page's view state and both scroll positions afresh.
    if (!m_model) return;
    m_shownPage = m_model->page();
    QWidget* page = nullptr;
    if (m_shownPage == Page::today && m_today) page = m_today(m_model);
    if (!page) page = new Sections(m_model);
    m_page = page;
    setColumnContent(m_pageColumn, page);
    m_week = new WeekCompanion(m_model);
    setColumnContent(m_weekColumn, m_week);
    relayout();
    emit pageReplaced(page);
}

void ReadingPane::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayout();
}

void ReadingPane::sync() {
    if (m_size.zoom != Defaults::shared().zoom()) relayout();
    if (m_model && m_model->page() != m_shownPage) rebuild();
}

void ReadingPane::relayout() {
    m_size = WorkspaceSize{double(width()), double(height()), Defaults::shared().zoom()};
    const WorkspaceSize& s = m_size;
    const double u = s.unit();

    setFont(systemFont(std::max(14 * u, 11.0)));
    const bool large = largeControls();
    m_row->setMaximumWidth(int(std::floor(s.canvas())));

    const int gutter = int(std::lround(s.gutter()));
    const int top = int(std::lround(22 * u));
    const int bottom = int(std::lround(22 * u + 32));
    for (QScrollArea* column : {m_pageColumn, m_weekColumn}) {
        if (QWidget* holder = column->widget()) {
            holder->layout()->setContentsMargins(gutter, top, gutter, bottom);
            holder->setProperty(kControlSize, large ? "large" : "regular");
        }
    }
    m_divider->setVisible(s.wide());
    m_weekColumn->setVisible(s.wide());
    m_weekColumn->setFixedWidth(int(std::lround(s.side() + 2 * s.gutter())));

    if (auto* view = dynamic_cast<PageView*>(m_page.data())) view->setMetrics(s);
    if (m_week) m_week->setMetrics(s);
}

bool ReadingPane::weekShown() const {
    return !m_weekColumn->isHidden();
}

bool ReadingPane::largeControls() const {
    return m_size.unit() >= kLargeControlsUnit;
}
