#pragma once
// The content of the main window: the welcome screen, the focus page or the workspace, with
// the toast and the progress strip over them; the panel sheet and the recovery sheet; the clock
// that advances the model's time; the reaction to the application becoming active; and the
// stored vault reopened on first appearance. It follows the active model.

#include "design/PageView.h"
#include "design/WorkspaceSize.h"
#include "model/Model.h"
#include "shell/Clock.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class ActiveModel;
class QProgressBar;
class Recovery;
class RootSheet;
class Follower;
class Toast;

class Root : public QWidget {
    Q_OBJECT
  public:
    /// The pages the application gives the root, each a `PageView` widget. The welcome screen
    /// is the root's own.
    struct Pages {
        PageFactory workspace;
        PageFactory focus;
    };
    /// `opening` is a bare surface under the moving strip while the stored vault opens at the
    /// start, so that the page that follows is painted once, over nothing else.
    enum class Shown { opening, welcome, focus, workspace };

    explicit Root(ActiveModel& active, Pages pages = {}, QWidget* parent = nullptr);
    ~Root() override;

    /// A new page fades in over this time when animations are allowed.
    static constexpr double pageFadeSeconds = 0.18;

    Model* m() const;
    /// The metrics of the current size and the stored text-size step.
    WorkspaceSize metrics() const;

    Shown shown() const { return m_shown; }
    QWidget* page() const { return m_page; }
    Toast* toast() const { return m_toast; }
    QProgressBar* progress() const { return m_progress; }
    RootSheet* panelSheet() const { return m_panelSheet; }
    /// What the shown panel holds typed and not saved.
    QList<Entry> unsaved() const;
    RootSheet* recoverySheet() const { return m_recoverySheet; }
    Recovery* recovery() const;
    Clock& clock() { return *m_clock; }
    const Follower* follower() const { return m_follower; }

    /// The clock's mode for the model's state.
    static Clock::Mode clockMode(const Model& m);

    /// The application became active (also each time the user comes back to it).
    void activated();

  signals:
    /// Another page shows: the welcome screen, the focus page or the workspace.
    void pageReplaced();

  protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void sync();
    void syncOnce();
    void syncLanguage(Model* m);
    void syncPage(Model* m);
    void syncToast(Model* m);
    void syncPanel(Model* m);
    void syncRecovery(Model* m);
    void closedPanel(Model* m);
    void placeOverlays();
    void fadeIn(QWidget* page);
    void sendMetrics();
    /// Builds the workspace hidden while the vault opens, so that it stands ready once it is in.
    void prepareWorkspace();
    void undo();

    ActiveModel& m_active;
    Pages m_pages;
    Shown m_shown = Shown::welcome;
    QPointer<QWidget> m_page;
    QPointer<Model> m_pageModel;
    /// The workspace built while the vault opens, for the model it was built for.
    QPointer<QWidget> m_prepared;
    QPointer<Model> m_preparedModel;
    Toast* m_toast;
    QProgressBar* m_progress;
    RootSheet* m_panelSheet;
    RootSheet* m_recoverySheet;
    QString m_panelID;
    QPointer<Model> m_panelModel;
    QPointer<Model> m_recoveryModel;
    Clock* m_clock;
    Follower* m_follower = nullptr;
    bool m_started = false;
    /// From the start until the stored vault has opened (or failed to).
    bool m_opening = false;
    bool m_syncing = false;
    bool m_again = false;
    bool m_built = false;
    /// The interface language and the text size the overlays and the page were last given.
    QString m_language;
    int m_zoom = 0;
};
