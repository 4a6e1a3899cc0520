// The root view of the main window.
#include "shell/Root.h"

#include "design/Accessibility.h"
#include "design/BusyStrip.h"
#include "design/Color.h"
#include "design/FontWarmup.h"
#include "design/ShellSizes.h"
#include "design/ThemedPalette.h"
#include "design/WindowTitle.h"
#include "language/AppLanguage.h"
#include "model/ActiveModel.h"
#include "model/Defaults.h"
#include "model/Follower.h"
#include "panels/Recovery.h"
#include "sections/RestartPage.h"
#include "shell/PanelView.h"
#include "shell/RootSheet.h"
#include "shell/Toast.h"
#include "tutorial/Welcome.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QProgressBar>
#include <QResizeEvent>
#include <QTimer>
#include <QVariantAnimation>

namespace {

/// A page that is only a surface, where the application gives the root none.
QWidget* blankPage(Model*) {
    // A plain QWidget is no PageView, so sendMetrics() passes it by and syncPage() makes a new one
    // for another model instead of moving it.
    auto* page = new QWidget;
    page->setAutoFillBackground(true);
    setThemedRole(page, QPalette::Window, Color::paper);
    return page;
}

} // namespace

Root::Root(ActiveModel& active, Pages pages, QWidget* parent)
    : QWidget(parent), m_active(active), m_pages(std::move(pages)) {
    if (!m_pages.workspace) m_pages.workspace = blankPage;
    if (!m_pages.focus) m_pages.focus = blankPage;
    setMinimumSize(ShellSizes::windowMinimum);
    setTint(this, Color::greenInk);

    m_toast = new Toast(this);
    connect(m_toast, &Toast::closeRequested, this, [this] { m()->setToast(QString()); });
    connect(m_toast, &Toast::undoRequested, this, [this] { undo(); });

    m_progress = new BusyStrip(this);
    m_progress->setFixedHeight(ShellSizes::progressStripHeight);
    m_progress->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_progress->hide();

    m_panelSheet = new RootSheet(this);
    connect(m_panelSheet, &RootSheet::dismissRequested, this, [this] {
        if (m_panelModel) m_panelModel->setPanel(std::nullopt);
    });
    m_recoverySheet = new RootSheet(this);
    // Its presence follows the problem list alone: Escape and the close button change nothing.
    m_recoverySheet->setDismissable(false);

    m_clock = new Clock([this] { m()->tick(); }, this);

    // The countdown and the index change often and show nowhere at this level.
    const auto fields = Follower::Fields::allBut(
        {Model::Field::remaining, Model::Field::taskList, Model::Field::tasksByDay,
         Model::Field::companion, Model::Field::projects, Model::Field::generation});
    m_follower = new Follower(this, [this] { sync(); });
    m_follower->follow(m_active, fields);
    m_follower->followSettings({Defaults::zoomKey});
    m_follower->followLanguage();
    m_language = AppLanguage::shared().code();
    m_zoom = Defaults::shared().zoom();
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                if (state == Qt::ApplicationActive) activated();
            });
    // With a vault to open at the start, the welcome page is no part of what the user sees.
    m_opening = m()->showWelcome() && !Defaults::shared().vault().value_or(QString()).isEmpty();
    m_built = true;
    sync();
}

// With m_built cleared first, sync() does nothing, so a notice raised while the sheets are deleted
// cannot build a page or fill a sheet again.
Root::~Root() {
    // The sheets are the root's children; they go before the pages they might still refer to.
    m_built = false;
    delete m_panelSheet;
    delete m_recoverySheet;
}

Model* Root::m() const {
    return m_active.current();
}

WorkspaceSize Root::metrics() const {
    return WorkspaceSize{double(width()), double(height()), Defaults::shared().zoom()};
}

Recovery* Root::recovery() const {
    return qobject_cast<Recovery*>(m_recoverySheet->content());
}

// The order of the tests matters: a deadline wins over the other states. A demo model with a
// deadline gets the focus mode, and the same model without one gets the stopped mode.
Clock::Mode Root::clockMode(const Model& m) {
    if (m.deadline()) return Clock::Mode::focus;
    if (m.showWelcome() || m.demo()) return Clock::Mode::stopped;
    return Clock::Mode::minute;
}

void Root::sync() {
    if (!m_built) return;
    m_follower->cancel();
    // Changes made while syncing (the dismissal steps, a tick) are taken up by another round.
    if (m_syncing) {
        m_again = true;
        return;
    }
    m_syncing = true;
    do {
        // Cleared before the round, not after it, so that a request made during the round
        // survives. If closing a panel in round one leads back into sync(), the nested call only
        // sets m_again and returns, and round two picks up the change.
        m_again = false;
        syncOnce();
    } while (m_again);
    m_syncing = false;
}

void Root::syncOnce() {
    Model* model = m();
    if (!model) return;
    if (m_opening && m_started && !model->busy()) m_opening = false;
    syncLanguage(model);
    syncPage(model);
    if (const int zoom = Defaults::shared().zoom(); zoom != m_zoom) {
        m_zoom = zoom;
        sendMetrics();
    }
    syncToast(model);
    m_progress->setVisible(model->saving() || (model->busy() && model->showWelcome()));
    syncPanel(model);
    syncRecovery(model);
    m_clock->setMode(clockMode(*model));
}

void Root::syncLanguage(Model* model) {
    const QString language = AppLanguage::shared().code();
    if (language == m_language) return;
    m_language = language;
    model->updateSampleLanguage();
    m_toast->retranslate();
    placeOverlays();
}

void Root::syncPage(Model* model) {
    const Shown wanted = model->showWelcome() ? m_opening ? Shown::opening : Shown::welcome
                         : model->page() == Page::focus ? Shown::focus
                                                        : Shown::workspace;
    if (m_page && wanted == m_shown && model == m_pageModel) return;
    if (m_page && wanted == m_shown) {
        // Entering or leaving a practice run keeps a page that can take the other model.
        auto* view = dynamic_cast<PageView*>(m_page.data());
        if (view && view->moveTo(model)) {
            m_pageModel = model;
            return;
        }
    }
    // A workspace built for an opening that did not end in it is not kept.
    if (m_prepared &&
        (wanted == Shown::welcome || wanted == Shown::focus || m_preparedModel != model)) {
        m_prepared->deleteLater();
        m_prepared = nullptr;
    }
    QPointer<QWidget> old = m_page;
    // The first page after the opening surface comes at once, with nothing to fade from.
    const bool fade = old && m_shown != Shown::opening;
    m_shown = wanted;
    m_pageModel = model;
    switch (wanted) {
    case Shown::opening:
        m_page = blankPage(model);
        break;
    case Shown::welcome:
        m_page = new Welcome(model);
        break;
    case Shown::focus:
        m_page = m_pages.focus(model);
        break;
    case Shown::workspace:
        if (m_prepared && m_preparedModel == model) {
            m_page = m_prepared;
            m_prepared = nullptr;
        } else {
            m_page = m_pages.workspace(model);
        }
        break;
    }
    m_page->setParent(this);
    if (old) {
        old->hide();
        old->deleteLater();
    }
    m_page->setGeometry(rect());
    m_page->show();
    m_page->lower();
    sendMetrics();
    if (fade) fadeIn(m_page);
    placeOverlays();
    emit pageReplaced();
}

void Root::fadeIn(QWidget* page) {
    if (!Accessibility::shared().animationsAllowed()) return;
    auto* effect = new QGraphicsOpacityEffect(page);
    effect->setOpacity(0);
    page->setGraphicsEffect(effect);
    // The animation belongs to the effect and the effect to the page, so deleting the page in
    // mid-fade takes both along. The duration comes to 0.18 * 1000 = 180 ms.
    auto* fade = new QVariantAnimation(effect);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    fade->setDuration(int(pageFadeSeconds * 1000));
    fade->setEasingCurve(QEasingCurve::OutCubic);
    connect(fade, &QVariantAnimation::valueChanged, effect,
            [effect](const QVariant& v) { effect->setOpacity(v.toDouble()); });
    // The effect goes when the page stands: drawing through it costs on every repaint.
    connect(fade, &QVariantAnimation::finished, page, [page] { page->setGraphicsEffect(nullptr); });
    fade->start();
}

void Root::syncToast(Model* model) {
    // The welcome screen shows no toast; the model still lets it time out.
    const bool shown = !model->toast().isEmpty() && !model->showWelcome();
    // When the toast goes, its last text and buttons are left as they were. While the model saves,
    // an available undo stays visible but disabled.
    if (shown) {
        m_toast->setText(model->toast());
        m_toast->setUndoShown(!model->undo().isEmpty());
        m_toast->setUndoEnabled(!model->saving());
    }
    m_toast->present(shown);
    placeOverlays();
}

void Root::undo() {
    Model* model = m();
    // Refused while saving, the undo would be lost with the toast; the button is disabled then,
    // and a press that still comes through keeps both.
    if (model->saving() || model->undo().isEmpty()) return;
    model->undoChanges();
}

QList<Entry> Root::unsaved() const {
    QList<Entry> drafts;
    if (const auto* view = qobject_cast<const PanelView*>(m_panelSheet->content()))
        drafts = view->unsaved();
    // The restart page keeps what is typed in its fields until the way back writes it.
    if (m_page)
        if (const auto* restart = m_page->findChild<const RestartPage*>())
            drafts += restart->unsaved();
    return drafts;
}

void Root::syncPanel(Model* model) {
    const std::optional<Panel>& panel = model->panel();
    if (panel) {
        if (m_panelModel != model || m_panelID != panel->id() || !m_panelSheet->content()) {
            // A panel shown for another model closes first, with its dismissal steps.
            if (m_panelModel && m_panelModel != model && m_panelSheet->content()) {
                m_panelSheet->withdraw();
                m_panelSheet->setContent(nullptr);
                closedPanel(m_panelModel);
            }
            m_panelModel = model;
            m_panelID = panel->id();
            auto* view = new PanelView(model, *panel);
            m_panelSheet->setDismissable(PanelView::dismissable(*panel));
            m_panelSheet->setContent(view);
            m_panelSheet->setWindowTitle(appWindowTitle(PanelView::title(*panel)));
        }
        m_recoverySheet->withdraw();
        m_panelSheet->present();
        return;
    }
    if (!m_panelSheet->content()) return;
    m_panelSheet->withdraw();
    m_panelSheet->setContent(nullptr);
    m_panelID.clear();
    Model* closed = m_panelModel;
    m_panelModel = nullptr;
    closedPanel(closed ? closed : model);
}

void Root::closedPanel(Model* model) {
    if (model) model->panelClosed();
}

void Root::syncRecovery(Model* model) {
    const bool shown = !model->problems().isEmpty() && !model->panel();
    if (!shown) {
        m_recoverySheet->withdraw();
        if (m_recoverySheet->content()) m_recoverySheet->setContent(nullptr);
        m_recoveryModel = nullptr;
        return;
    }
    auto* view = recovery();
    // A view for the same model is reused and only given the first problem again, so when that one
    // leaves the list the next takes its place in the open sheet.
    if (!view || m_recoveryModel != model) {
        view = new Recovery(model);
        m_recoverySheet->setContent(view);
        m_recoveryModel = model;
    }
    view->setProblem(model->problems().first());
    m_recoverySheet->present();
}

void Root::activated() {
    if (m_started) m()->activated();
}

void Root::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_started) return;
    m_started = true;
    Model* model = m();
    model->openLastVault();
    // The fonts are made ready while the vault is read in the background, rather than after.
    if (model->busy()) QTimer::singleShot(0, this, [] { warmFonts(); });
    // So is the workspace, hidden: the main thread has nothing else to do meanwhile.
    if (model->busy() && m_opening) QTimer::singleShot(0, this, [this] { prepareWorkspace(); });
}

void Root::prepareWorkspace() {
    Model* model = m();
    if (!model || !model->busy() || m_shown != Shown::opening || m_prepared) return;
    m_prepared = m_pages.workspace(model);
    m_preparedModel = model;
    m_prepared->setParent(this);
    m_prepared->hide();
    m_prepared->setGeometry(rect());
}

void Root::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (m_page) m_page->setGeometry(rect());
    sendMetrics();
    placeOverlays();
}

void Root::sendMetrics() {
    if (auto* view = dynamic_cast<PageView*>(m_page.data())) view->setMetrics(metrics());
}

void Root::placeOverlays() {
    m_progress->setGeometry(0, 0, width(), ShellSizes::progressStripHeight);
    m_progress->raise();
    const QSize size = m_toast->sizeHint();
    // The capsule, not its shadow margin, stands 12 points above the bottom edge.
    const int y = height() - ShellSizes::toastBottom - size.height() +
                  ShellSizes::toastShadowMargin + ShellSizes::toastShadowOffset;
    m_toast->setGeometry((width() - size.width()) / 2, y, size.width(), size.height());
    m_toast->raise();
}
