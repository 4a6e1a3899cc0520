// The recovery sheet.
#include "panels/Recovery.h"

#include "design/Desktop.h"
#include "design/ErrorDetails.h"
#include "design/FormAction.h"
#include "design/FormDesign.h"
#include "design/Modifiers.h"
#include "design/PanelSizes.h"
#include "language/L.h"
#include "model/Follower.h"
#include "model/Model.h"
#include "panels/PanelKeys.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>

// Shows one problem and, if it carries a draft, the draft's text with buttons to copy it
// elsewhere, reopen it or give it up. setProblem() brings the problem in; sync() puts m_problem,
// m_notice and m_writing into the widgets. A copy runs from saveCopy(), which asks for a path,
// through writeCopy() to copied(), where an empty error counts as success. Settling a problem
// means removeFirst(), which shortens the model's list.
Recovery::Recovery(Model* m, QWidget* parent) : QWidget(parent), m_model(m) {
    formDesign(this);
    setFixedWidth(PanelSizes::recoveryContentWidth);
    auto* column = new QVBoxLayout(this);
    const int inset = int(FormDesign::inset);
    column->setContentsMargins(inset, inset, inset, inset);
    column->setSpacing(int(FormDesign::gap));

    m_title = new QLabel;
    m_title->setFont(FormDesign::title());
    column->addWidget(m_title);
    m_message = new QLabel;
    // By default a QLabel guesses whether a string is rich text; a message containing tags would
    // then be rendered instead of shown literally. The path and the notice get the same treatment.
    m_message->setTextFormat(Qt::PlainText);
    m_message->setWordWrap(true);
    column->addWidget(m_message);
    m_details = new ErrorDetails;
    column->addWidget(m_details);

    m_draftPart = new QWidget;
    auto* draft = new QVBoxLayout(m_draftPart);
    draft->setContentsMargins(0, 0, 0, 0);
    draft->setSpacing(int(FormDesign::gap));
    m_path = new QLabel;
    m_path->setTextFormat(Qt::PlainText);
    m_path->setWordWrap(true);
    sub(m_path);
    draft->addWidget(m_path);
    m_draft = new QPlainTextEdit;
    m_draft->setReadOnly(true);
    // Must follow setReadOnly(), which sets the interaction flags itself; in the reverse order
    // selecting by keyboard could be lost.
    m_draft->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_draft->setFixedHeight(PanelSizes::recoveryDraftHeight);
    m_draft->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_draft->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    draft->addWidget(m_draft);
    m_saveCopy = new FormAction(QString());
    draft->addWidget(m_saveCopy, 0, Qt::AlignLeft);
    m_noticeLabel = new QLabel;
    m_noticeLabel->setTextFormat(Qt::PlainText);
    m_noticeLabel->setWordWrap(true);
    draft->addWidget(m_noticeLabel);
    m_back = new FormAction(QString());
    draft->addWidget(m_back, 0, Qt::AlignLeft);
    column->addWidget(m_draftPart);

    m_last = new FormAction(QString());
    column->addWidget(m_last, 0, Qt::AlignLeft);

    // No button carries a key: Return and Escape must not settle a problem by accident.
    for (FormAction* button : {m_saveCopy, m_back, m_last})
        setNoKeyRole(button);

    connect(m_saveCopy, &QPushButton::clicked, this, [this] { saveCopy(); });
    connect(m_back, &QPushButton::clicked, this, [this] {
        const std::optional<Entry> draft = m_problem.draft;
        removeFirst();
        if (draft) m_model->setPanel(Panel(Panel::edit, *draft));
    });
    connect(m_last, &QPushButton::clicked, this, [this] { removeFirst(); });
    // The follower watches the language alone; a new problem arrives through setProblem().
    auto* follower = new Follower(this, [this] { sync(); });
    follower->followLanguage();
    sync();
}

void Recovery::setProblem(const Problem& problem) {
    // The same problem given again keeps its notice, so the reason for a failed copy stays
    // readable.
    if (problem.id != m_problem.id) m_notice.clear();
    m_problem = problem;
    sync();
}

void Recovery::sync() {
    m_title->setText(L("Проверьте файлы"));
    m_message->setText(m_problem.message);
    m_details->setDetails(m_problem.details);
    const bool draft = m_problem.draft.has_value();
    m_draftPart->setVisible(draft);
    if (draft) {
        m_path->setText(m_problem.draft->path);
        const QString text = QString::fromUtf8(m_problem.draft->encoded());
        // Setting the text resets the scroll position and the selection, so it is done just when
        // the draft's text differs.
        if (m_draft->toPlainText() != text) m_draft->setPlainText(text);
    }
    m_saveCopy->setText(L("Сохранить мою версию отдельно…"));
    m_saveCopy->setEnabled(!m_writing);
    m_noticeLabel->setText(m_notice);
    m_noticeLabel->setVisible(!m_notice.isEmpty());
    m_back->setText(L("Вернуться к черновику"));
    // The button does the same in both cases, but with a draft it gives up the user's changes, and
    // the caption says so.
    m_last->setText(draft ? L("Отказаться от моих изменений") : L("Закрыть"));
    // The draft part and the notice come and go, so the height is worked out again after each
    // refresh.
    adjustSize();
}

// Takes off whichever problem stands first, without comparing it with m_problem; copied()
// therefore checks the id before calling. The change is made on a copy of the list and handed back
// through setProblems().
void Recovery::removeFirst() {
    QList<Problem> problems = m_model->problems();
    if (problems.isEmpty()) return;
    problems.removeFirst();
    m_model->setProblems(problems);
}

void Recovery::saveCopy() {
    if (!m_problem.draft || m_writing) return;
    // Held by value, to recognise the problem again when the file dialog answers.
    const QString id = m_problem.id;
    Desktop::shared().chooseSaveFile(
        window(), QString(), L("Копия.md"), QString(),
        [self = QPointer<Recovery>(this), id](std::optional<QString> path) {
            // The sheet may have moved on to another problem while the panel was open.
            if (!self || !path || self->m_problem.id != id) return;
            self->writeCopy(*path);
        });
}

void Recovery::writeCopy(const QString& path) {
    // Checked again here, because the state may have changed while the dialog was open and this
    // method can also be called directly.
    if (!m_problem.draft || m_writing) return;
    // Set before sync(), which then disables the copy button; copied() clears it.
    m_writing = true;
    sync();
    m_model->saveCopy(*m_problem.draft, path, m_receiver.port(),
                      [this, id = m_problem.id](const QString& error) { copied(id, error); });
}

void Recovery::copied(const QString& id, const QString& error) {
    // Cleared before either branch below, so that the next sync() enables the copy button again.
    m_writing = false;
    // Only the problem the copy was made for is settled or told why, and only while it waits.
    const QList<Problem>& waiting = m_model->problems();
    const bool first = !waiting.isEmpty() && waiting.first().id == id;
    const QPointer<Recovery> self(this);
    if (first && error.isEmpty()) {
        removeFirst(); // the sheet may be gone from here on
    } else {
        // If the copy for problem A fails while the sheet already shows B, the error is not shown,
        // since it would read as belonging to B. A success for a problem no longer first in the
        // list just refreshes the sheet.
        if (!error.isEmpty() && m_problem.id == id) m_notice = error;
        sync();
    }
    // The signal goes out last, and only if the sheet has survived the removal.
    if (self) emit self->copyDone();
}
