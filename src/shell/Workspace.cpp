// The split workspace: sidebar, toolbar and reading pane.
#include "shell/Workspace.h"
#include "design/ShellSizes.h"
#include "model/Follower.h"

#include "design/Color.h"
#include "design/FormDesign.h"
#include "design/WindowTitle.h"
#include "language/L.h"
#include "model/Defaults.h"
#include "model/Model.h"
#include "shell/ReadingPane.h"
#include "shell/Sidebar.h"
#include "shell/SplitHandle.h"
#include "shell/WorkspaceToolbar.h"

#include <QAction>
#include <QPainter>
#include <QResizeEvent>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {
// Lays out a sidebar beside a column of toolbar and reading pane, and keeps both in step with the
// stored hidden flag, the zoom and the model. The flag is the source of truth: the toggle action
// and a drag of the divider write it, and `followHidden` turns it into a shown or hidden sidebar.
// The follower calls `sync`, which compares the stored values with those last applied. Model
// changes go through `setModel`, which passes the model to the sidebar, toolbar and pane before
// following it.
const QString kHidden = QStringLiteral("hidden");

/// The divider between the columns: a thin line in the border colour of the look.
class DividerHandle : public QSplitterHandle {
  public:
    using QSplitterHandle::QSplitterHandle;

  protected:
    void paintEvent(QPaintEvent*) override {
        // The border colour is translucent: it is laid over the page's paper.
        QPainter painter(this);
        painter.fillRect(rect(), Color::paper.resolved());
        painter.fillRect(rect(), FormDesign::stroke.resolved());
    }
};

// `QSplitter` makes its handles through this virtual method, so a handle that paints itself needs
// a subclass.
class Split : public QSplitter {
  public:
    using QSplitter::QSplitter;

  protected:
    QSplitterHandle* createHandle() override { return new DividerHandle(orientation(), this); }
};
} // namespace

// The result stays between 220 and 400, with the fraction cut off: a width of 700 gives 204,
// raised to 220; 800 gives 304; 1000 gives 504, lowered to 400.
int Workspace::sidebarMaximum(double width) {
    return int(std::min(std::max(width - 496, 220.0), 400.0));
}

Workspace::Workspace(Model* model, PageFactory today, QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_split = new Split(Qt::Horizontal, this);
    m_split->setChildrenCollapsible(false);
    m_split->setHandleWidth(1);
    layout->addWidget(m_split);

    m_sidebar = new Sidebar(model, m_split);
    m_detail = new QWidget(m_split);
    auto* detail = new QVBoxLayout(m_detail);
    detail->setContentsMargins(0, 0, 0, 0);
    detail->setSpacing(0);
    m_toolbar = new WorkspaceToolbar(model, m_detail);
    m_pane = new ReadingPane(model, std::move(today), m_detail);
    detail->addWidget(m_toolbar);
    detail->addWidget(m_pane, 1);
    // The sidebar must be index 0 and the detail column index 1: the stretch factors, the collapse
    // rules and every `sizes().value(0)` rely on this order.
    m_split->addWidget(m_sidebar);
    m_split->addWidget(m_detail);
    m_split->setStretchFactor(0, 0);
    m_split->setStretchFactor(1, 1);
    // Dragging the sidebar away hides it, as the platform's split view does.
    m_split->setCollapsible(0, true);
    m_split->setCollapsible(1, false);
    m_sidebar->setMinimumWidth(ShellSizes::sidebarMinimumWidth);
    m_detail->setMinimumWidth(ShellSizes::detailMinimumWidth);
    // `setSizes` does not emit this signal, so widths set by the code never reach
    // `columnsChanged`.
    connect(m_split, &QSplitter::splitterMoved, this, &Workspace::columnsChanged);

    m_handle = new SplitHandle(m_split, this);

    m_toggle = new QAction(this);
    m_toggle->setCheckable(true);
    // `triggered` fires for the user's action but not for `setChecked`, so `syncToggle` can update
    // the check mark without writing the flag again.
    connect(m_toggle, &QAction::triggered, this, [this](bool shown) { setSidebarShown(shown); });

    // Filled before `followHidden`, which bounds the sidebar by `m_size.width`.
    m_size = WorkspaceSize{double(width()), double(height()), Defaults::shared().zoom()};
    followHidden();
    m_follower = new Follower(this, [this] { sync(); });
    m_follower->followSettings({kHidden, Defaults::zoomKey});
    m_follower->followLanguage();
    setModel(model);
    applyWidths();
}

void Workspace::setModel(Model* model) {
    // A null model passes this test and is handed on, so the children let go of the old one; the
    // last title then stays.
    if (model && model == m_follower->model()) return;
    m_model = model;
    m_sidebar->setModel(model);
    m_toolbar->setModel(model);
    m_pane->setModel(model);
    m_follower->follow(model, {Model::Field::page, Model::Field::demo});
    syncTitle();
}

void Workspace::sync() {
    // Even with the flag unchanged, the toggle's text may need the new language.
    if (Defaults::shared().flag(kHidden, false) != m_hiddenApplied)
        followHidden();
    else
        syncToggle();
    // The widths do not depend on the zoom, so only the sidebar is told.
    if (const int zoom = Defaults::shared().zoom(); zoom != m_size.zoom) {
        m_size.zoom = zoom;
        m_sidebar->setMetrics(m_size);
    }
    syncTitle();
}

void Workspace::setMetrics(const WorkspaceSize& size) {
    m_size = size;
    m_sidebar->setMetrics(size);
    applyWidths();
}

void Workspace::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_size.width = event->size().width();
    m_size.height = event->size().height();
    applyWidths();
}

void Workspace::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // By now the widget sits in the window it is shown in, so `window()` names the right one.
    syncTitle();
}

void Workspace::applyWidths() {
    m_sidebar->setMaximumWidth(sidebarMaximum(m_size.width));
    // Runs until it succeeds once; after that the user's own width is kept. A splitter 1000 wide
    // with a handle of 1 shares out 999. If that leaves nothing for the detail column, the next
    // resize tries again.
    if (!m_placed && width() > 0 && m_split->width() > 0) {
        // The sidebar opens at its ideal width.
        const int total = m_split->width() - m_split->handleWidth();
        const int side = std::min(ShellSizes::sidebarIdealWidth, sidebarMaximum(m_size.width));
        if (total > side) {
            m_split->setSizes({side, total - side});
            m_placed = true;
        }
    }
}

void Workspace::syncTitle() {
    if (!m_model) return;
    QString title = m_model->page().label();
    if (m_model->demo()) title += L(" · Пример");
    // Set before the comparison, because the window can be a different one while the title is the
    // same.
    window()->setWindowTitle(appWindowTitle(title));
    if (title == m_title) return;
    m_title = title;
    emit titleChanged(title);
}

bool Workspace::sidebarShown() const {
    // `isHidden` tells whether the sidebar itself was hidden, so the answer also holds before the
    // window is shown. A sidebar dragged to nothing is not hidden in that sense, hence the size
    // test.
    return !m_sidebar->isHidden() && m_split->sizes().value(0) > 0;
}

void Workspace::setSidebarShown(bool shown) {
    // The stored flag drives the columns; `followHidden` does the showing and hiding.
    Defaults::shared().set(kHidden, !shown);
    followHidden();
}

void Workspace::syncToggle() {
    const bool hidden = Defaults::shared().flag(kHidden, false);
    m_toggle->setChecked(!hidden);
    m_toggle->setText(hidden ? L("Показать боковую панель") : L("Скрыть боковую панель"));
}

void Workspace::followHidden() {
    const bool hidden = Defaults::shared().flag(kHidden, false);
    // Recorded before either branch, so the next `sync` does not apply the same flag again.
    m_hiddenApplied = hidden;
    syncToggle();
    if (hidden) {
        m_sidebar->hide();
        return;
    }
    m_sidebar->show();
    // A sidebar collapsed by dragging still has size 0 after `show()`, so it is given a width
    // again; any other width is left alone.
    if (m_split->sizes().value(0) == 0) {
        // With a splitter width of 0 the subtraction gives -1, which becomes 0.
        const int total = std::max(m_split->width() - m_split->handleWidth(), 0);
        const int side = std::min(ShellSizes::sidebarIdealWidth, sidebarMaximum(m_size.width));
        m_split->setSizes({side, std::max(total - side, 0)});
    }
}

void Workspace::columnsChanged() {
    // A sidebar dragged down to nothing counts as hidden.
    const bool hidden = m_split->sizes().value(0) == 0;
    // Written only on a change, since a drag reports many positions. `m_hiddenApplied` is left as
    // it was, so `sync` still sees the difference and calls `followHidden`.
    if (hidden != Defaults::shared().flag(kHidden, false)) Defaults::shared().set(kHidden, hidden);
}
