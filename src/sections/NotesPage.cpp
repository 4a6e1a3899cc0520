// The notes page and its Markdown import.
#include "sections/NotesPage.h"

#include "design/Desktop.h"
#include "design/FormAction.h"
#include "design/Landscape.h"
#include "design/Modifiers.h"
#include "design/PlainButton.h"
#include "language/L.h"
#include "model/Follower.h"
#include "model/Model.h"
#include "platform/Receiver.h"
#include "sections/SectionList.h"
#include "sections/Sections.h"

#include <QBoxLayout>

#include <algorithm>
#include <cmath>
#include <utility>

// Lists the notes, shows a banner while there are none, and runs the import of a text file as a
// chain of steps. startImport() asks for a file, chosen() hands its path to the model, finish()
// keeps the resulting note in m_toEdit, and editPending() opens it once no panel is in the way.
// m_importing is set from chosen() to finish() and blocks a second import meanwhile. sync()
// refreshes the page on followed model changes and also retries editPending().
NotesPage::NotesPage(Sections* host, QWidget* parent)
    : QWidget(parent), m_host(host), m_receiver(std::make_unique<Receiver>(this)) {
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setAlignment(Qt::AlignTop);

    auto* actions = new QWidget(this);
    auto* row = new QHBoxLayout(actions);
    row->setContentsMargins(0, 0, 0, 0);
    m_newNote = host->add(QString(), Kind::note);
    // The host makes this button and the list below; giving them a parent here ties their lifetime
    // to this page.
    m_newNote->setParent(actions);
    m_import = new PlainButton(QString(), actions);
    secondaryLink(m_import);
    row->addWidget(m_newNote, 0, Qt::AlignVCenter);
    row->addWidget(m_import, 0, Qt::AlignVCenter);
    row->addStretch(1);
    m_layout->addWidget(actions);
    connect(m_import, &QAbstractButton::clicked, this, &NotesPage::startImport);

    m_list = host->list();
    m_list->setParent(this);
    m_layout->addWidget(m_list);

    m_follower = new Follower(this, [this] { sync(); });
    // The panel is followed for the sake of a waiting note: when the panel closes, sync() runs and
    // editPending() can open it.
    m_follower->follow(host->model(), {Model::Field::snap, Model::Field::demo, Model::Field::saving,
                                       Model::Field::panel});
    m_follower->followLanguage();
    auto spacing = [this, row](const WorkspaceSize& size) {
        const int gap = int(std::lround(size.sectionGap()));
        m_layout->setSpacing(gap);
        row->setSpacing(gap);
    };
    connect(host, &Sections::metricsChanged, this, spacing);
    spacing(host->metrics());
    sync();
}

// Defined here because the header only declares Receiver, and destroying the unique_ptr needs the
// full type.
NotesPage::~NotesPage() = default;

void NotesPage::flush() {
    m_follower->flush();
}

void NotesPage::sync() {
    Model* model = m_host ? m_host->model() : nullptr;
    if (!model) return;
    const QList<Entry>& rows = model->notes();
    if (rows.isEmpty()) {
        const QString title = L("Дневник и заметки");
        const QString subtitle = L("Здесь появятся ваши строки о дне и свободные записи.");
        // The banner is made on first need and rebuilt only when its joined texts differ, as after
        // a language switch; otherwise the existing one is reused.
        if (!m_banner || m_bannerShown != title + subtitle) {
            delete m_banner;
            m_banner = m_host->banner(title, subtitle);
            m_banner->setParent(this);
            // Index 0 keeps the banner above the row of actions, which was added first.
            m_layout->insertWidget(0, m_banner);
            m_bannerShown = title + subtitle;
        }
        m_banner->show();
    } else if (m_banner) {
        m_banner->hide();
    }
    m_newNote->setText(L("Новая заметка"));
    m_import->setText(L("Импорт Markdown…"));
    // Sample data has no vault to import into.
    m_import->setVisible(!model->demo());
    // Testing m_importing here keeps a refresh in the middle of an import from enabling the link
    // again.
    m_import->setEnabled(!m_importing && !model->saving());
    m_list->setEntries(rows);
    editPending();
}

void NotesPage::editPending() {
    Model* model = m_host ? m_host->model() : nullptr;
    // A panel opened while the file was read keeps what is typed in it; the note waits.
    if (!model || !m_toEdit || model->panel()) return;
    // The exchange empties m_toEdit before setPanel() runs, so a refresh caused by the new panel
    // finds nothing waiting and does not open the note twice.
    model->setPanel(Panel(Panel::edit, *std::exchange(m_toEdit, std::nullopt)));
}

void NotesPage::startImport() {
    // The flag is set later, in chosen(), so cancelling the dialog leaves nothing to undo.
    if (m_importing) return;
    // The answer may come after the page is gone; the pointer is then null and the answer is
    // dropped.
    const QPointer<NotesPage> self(this);
    Desktop::shared().chooseOpenFile(window(), {L("Markdown и текст (*.md *.markdown *.txt)")},
                                     [self](const std::optional<QString>& path) {
                                         if (self && path) self->chosen(*path);
                                     });
}

void NotesPage::chosen(const QString& path) {
    Model* model = m_host ? m_host->model() : nullptr;
    // Checked again because the model may have changed while the dialog was open.
    if (!model || model->demo()) return;
    m_importing = true;
    m_import->setEnabled(false);
    // The model reads the file on the storage queue, so a large or slow file never holds the
    // window; a file it cannot read becomes a problem.
    model->importNote(path, m_receiver->port(),
                      [this](const std::optional<Entry>& note) { finish(note); });
}

void NotesPage::finish(const std::optional<Entry>& note) {
    // Cleared before the editor opens, since a refresh caused by the new panel reads this flag.
    m_importing = false;
    // The note opens in the editor; it reaches the vault only if the user saves it there.
    m_toEdit = note;
    editPending();
    Model* model = m_host ? m_host->model() : nullptr;
    // m_importing is not a model field, so no follower reacts to it and the link has to be enabled
    // by hand.
    if (model) m_import->setEnabled(!model->saving());
    emit imported();
}
