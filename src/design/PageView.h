#pragma once
// What a host (the window's root, the reading pane) needs of a page it shows: a widget that
// takes the host's metrics and, if it can, moves to another model.

#include "design/WorkspaceSize.h"

#include <QVBoxLayout>
#include <QWidget>

#include <functional>

class Model;

/// A page as a host shows it. The host hands it the metrics made from its own size whenever
/// they change.
class PageView {
  public:
    virtual ~PageView() = default;
    virtual void setMetrics(const WorkspaceSize& size) = 0;
    /// Moves the page to another model (entering or leaving a practice run) and returns true;
    /// false for a page that is made anew for the other model.
    virtual bool moveTo(Model*) { return false; }
};

/// Makes the widget of a page for the active model; the host takes ownership.
using PageFactory = std::function<QWidget*(Model*)>;

/// Hosts a page type made as `T(Model*, QWidget*)` with a `setMetrics(const WorkspaceSize&)`
/// of its own, so a page needs no dependence on the shell to be shown in the pane.
template <typename T> class PageHolder : public QWidget, public PageView {
  public:
    explicit PageHolder(Model* model, QWidget* parent = nullptr) : QWidget(parent) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        m_page = new T(model, this);
        layout->addWidget(m_page);
    }
    void setMetrics(const WorkspaceSize& size) override { m_page->setMetrics(size); }
    T* page() const { return m_page; }

  private:
    T* m_page;
};

/// The factory of a page type as `PageHolder` hosts it.
template <typename T> PageFactory pageOf() {
    return [](Model* model) -> QWidget* { return new PageHolder<T>(model); };
}
