// The restart page: promises, the clean-up of old captures, the intention and the first step,
// and the resumed day.
#include "sections/RestartPage.h"

#include "design/BodyFit.h"
#include "design/Disclosure.h"
#include "design/FormAction.h"
#include "design/FormCheck.h"
#include "design/FormInput.h"
#include "design/Landscape.h"
#include "design/Modifiers.h"
#include "design/PlainButton.h"
#include "design/SectionSizes.h"
#include "design/ShownText.h"
#include "design/TextBlock.h"
#include "design/TextFit.h"
#include "language/L.h"
#include "model/Follower.h"
#include "model/Model.h"
#include "records/TaskRows.h"
#include "sections/BannerText.h"
#include "sections/Sections.h"
#include "storage/Keys.h"
#include "storage/Text.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kIntentionLines = 4;

QString bannerTitle() {
    return L("С возвращением");
}

QString bannerSubtitle() {
    return L("Пропущенные дни можно оставить пустыми.");
}

// Makes a captioned column and hands the caption back through `caption`. The text stays empty
// until syncTexts(), and the callers add their field through the holder's layout.
QWidget* block(QWidget* parent, QLabel** caption) {
    auto* holder = new QWidget(parent);
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(SectionSizes::restartBlockSpacing);
    *caption = new QLabel(holder);
    (*caption)->setTextFormat(Qt::PlainText);
    (*caption)->setWordWrap(true);
    column->addWidget(*caption);
    return holder;
}
} // namespace

bool RestartPage::todayClosed(const Model& model) {
    // Goes by the model's clock, not by the date the model is showing, so browsing another day
    // does not change the answer.
    return model.record(Kind::day, model.now().key()).get(Key::closed) == Key::yes;
}

RestartPage::RestartPage(Sections* host, QWidget* parent)
    : QWidget(parent), m_host(host), m_model(host->model()),
      m_follower(new Follower(this, [this] { sync(); })) {
    // Each showing starts from the unsaved texts of today, or else today's intention.
    if (m_model) {
        // This has to come before the build calls below, which fill the fields from the host's
        // texts. The promise is not set here, so its field starts with whatever the host still
        // holds.
        const QString today = m_model->now().key();
        const auto intent = m_model->draftIntent().constFind(today);
        // A lookup, not value(), tells an empty draft from no draft. If the intention was cleared
        // and the draft is empty, the field starts empty and the saved body does not come back.
        host->intention = intent != m_model->draftIntent().constEnd()
                              ? *intent
                              : m_model->record(Kind::day, today).body;
        host->firstStep = m_model->draftTask().value(today);
    }

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    m_banner = host->banner(bannerTitle(), bannerSubtitle());
    page->addWidget(m_banner);
    buildPromises(page);
    buildCleanup(page);
    buildIntention(page);
    buildFirstStep(page);
    m_back = new FormAction(QString(), FormDesign::primary, this);
    connect(m_back, &QAbstractButton::clicked, this, &RestartPage::goBack);
    page->addWidget(m_back, 0, Qt::AlignLeft);

    connect(host, &Sections::metricsChanged, this, &RestartPage::setMetrics);
    m_follower->followLanguage();
    m_follower->also(host, &Sections::limitChanged);
    // Among these, `now` lets the page move past midnight, and `saving` turns the return button
    // off and on.
    m_follower->follow(m_model, {Model::Field::snap, Model::Field::companion,
                                 Model::Field::tasksByDay, Model::Field::date, Model::Field::now,
                                 Model::Field::page, Model::Field::saving});
    setMetrics(host->metrics());
    sync();
}

void RestartPage::buildPromises(QVBoxLayout* page) {
    m_promises = new Disclosure(QString(), this);
    auto* content = m_promises->content();
    content->setContentsMargins(0, SectionSizes::restartGroupTop, 0, 0);
    content->setSpacing(SectionSizes::restartPromiseSpacing);
    m_promiseRows = new TaskRows(m_model, m_promises);
    content->addWidget(m_promiseRows);
    m_promisesMore = new PlainButton(QString(), m_promises);
    secondaryLink(m_promisesMore);
    connect(m_promisesMore, &QAbstractButton::clicked, m_host, &Sections::showMore);
    content->addWidget(m_promisesMore, 0, Qt::AlignLeft);
    m_promiseField = new QLineEdit(m_host->promise, m_promises);
    m_promiseField->setFrame(false);
    // The text goes to the host at every change, so archive(), unsaved() and goBack() can work
    // from the host and never read the fields.
    connect(m_promiseField, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (m_host) m_host->promise = text;
    });
    content->addWidget(m_promiseField);
    // Each wrapped field is collected here, and setMetrics() resizes them all through this list.
    m_inputs.append(formInput(m_promiseField));
    page->addWidget(m_promises);
}

void RestartPage::buildCleanup(QVBoxLayout* page) {
    m_cleanup = new Disclosure(QString(), this);
    auto* content = m_cleanup->content();
    content->setContentsMargins(0, SectionSizes::restartGroupTop, 0, 0);
    content->setSpacing(SectionSizes::restartCleanupSpacing);
    m_cleanupHint = textBlock(m_cleanup);
    sub(m_cleanupHint);
    content->addWidget(m_cleanupHint);
    auto* checks = new QWidget(m_cleanup);
    m_checkColumn = new QVBoxLayout(checks);
    // Each box has its padding above and below.
    m_checkColumn->setContentsMargins(0, SectionSizes::restartCheckPadding, 0,
                                      SectionSizes::restartCheckPadding);
    // Twice the padding, because the lower padding of one box meets the upper padding of the next.
    m_checkColumn->setSpacing(2 * SectionSizes::restartCheckPadding);
    content->addWidget(checks);
    m_capturesMore = new PlainButton(QString(), m_cleanup);
    secondaryLink(m_capturesMore);
    connect(m_capturesMore, &QAbstractButton::clicked, m_host, &Sections::showMore);
    content->addWidget(m_capturesMore, 0, Qt::AlignLeft);
    m_archive = new FormAction(QString(), FormDesign::secondary, m_cleanup);
    connect(m_archive, &QAbstractButton::clicked, this, &RestartPage::archive);
    content->addWidget(m_archive, 0, Qt::AlignLeft);
    page->addWidget(m_cleanup);
}

void RestartPage::buildIntention(QVBoxLayout* page) {
    m_intentionBlock = block(this, &m_intentionCaption);
    // An intention may hold line breaks; the field keeps them as they were written. One too large
    // for the field to stay quick shows its beginning, not to be edited, and is kept whole.
    const bool editable = bodyEditable(m_host->intention);
    m_intentionField = new QPlainTextEdit(
        editable ? m_host->intention : bodyBeginning(m_host->intention), m_intentionBlock);
    m_intentionField->setReadOnly(!editable);
    m_intentionField->setFrameShape(QFrame::NoFrame);
    m_intentionField->setTabChangesFocus(true);
    // It grows to four lines; past them the text scrolls without a bar beside a one-line field.
    m_intentionField->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Typing goes on at the end; a text only shown is read from its beginning.
    if (editable) m_intentionField->moveCursor(QTextCursor::End);
    // Connected after the starting text is set, so filling the field does not write back to the
    // host.
    connect(m_intentionField, &QPlainTextEdit::textChanged, this, [this] {
        // A read-only field holds only the beginning of the intention. Writing that back would cut
        // the host's text short.
        if (m_host && !m_intentionField->isReadOnly())
            m_host->intention = m_intentionField->toPlainText();
        fitLines(m_intentionField, 1, kIntentionLines);
    });
    // Its height follows the width its lines wrap at.
    m_intentionField->viewport()->installEventFilter(this);
    m_intentionBlock->layout()->addWidget(m_intentionField);
    m_inputs.append(formInput(m_intentionField));
    // No change signal has come for the starting text, so the first fit is made by hand.
    fitLines(m_intentionField, 1, kIntentionLines);
    m_intentionNote = new QLabel(m_intentionBlock);
    m_intentionNote->setWordWrap(true);
    m_intentionNote->setTextFormat(Qt::PlainText);
    sub(m_intentionNote);
    m_intentionNote->setVisible(!editable);
    m_intentionBlock->layout()->addWidget(m_intentionNote);
    page->addWidget(m_intentionBlock);
}

void RestartPage::buildFirstStep(QVBoxLayout* page) {
    m_firstStepBlock = block(this, &m_firstStepCaption);
    m_firstTasks = new TaskRows(m_model, m_firstStepBlock);
    m_firstStepBlock->layout()->addWidget(m_firstTasks);
    m_firstStepField = new QLineEdit(m_host->firstStep, m_firstStepBlock);
    m_firstStepField->setFrame(false);
    connect(m_firstStepField, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (m_host) m_host->firstStep = text;
    });
    m_firstStepBlock->layout()->addWidget(m_firstStepField);
    m_inputs.append(formInput(m_firstStepField));
    page->addWidget(m_firstStepBlock);
}

// Collects, as records, the typed texts that neither the day's record nor the model's drafts hold
// yet. It works on copies and changes nothing in the model or the host.
QList<Entry> RestartPage::unsaved() const {
    if (!m_model || !m_host) return {};
    const Model& m = *m_model;
    const QString today = m.now().key();
    QList<Entry> drafts;
    // Texts the day's first form still holds are kept with the model's own.
    Entry day = m.record(Kind::day, today);
    // The texts are compared after clean(), so a difference that it removes does not count as
    // unsaved work. A cleared intention is not reported either.
    if (const QString text = clean(m_host->intention);
        !text.isEmpty() && text != clean(day.body) && text != clean(m.draftIntent().value(today))) {
        // The draft is the whole day record with only its body replaced, so its other fields stay
        // as they were.
        day.body = text;
        drafts.append(day);
    }
    // The second part is the person. An empty one marks the first step, and the loop below uses
    // that to tell the two apart.
    const std::pair<QString, QString> tasks[] = {
        {clean(m_host->firstStep), QString()},
        {clean(m_host->promise), L("Договорённость")},
    };
    for (const auto& [title, person] : tasks) {
        // Only the first step is compared with the model's draft task. A promise has no such draft
        // here, so any promise that is not blank is reported.
        if (title.isEmpty() || (person.isEmpty() && title == clean(m.draftTask().value(today))))
            continue;
        Entry task(Kind::task, title);
        // Dated today by the model's clock, even if the model is showing another day.
        task.set(Key::date, today);
        task.set(Key::person, person);
        drafts.append(task);
    }
    return drafts;
}

bool RestartPage::eventFilter(QObject* watched, QEvent* event) {
    // A narrower field wraps into more lines and a wider one into fewer, with no change of text to
    // trigger the fit. The event is passed on below and not consumed.
    if (watched == m_intentionField->viewport() && event->type() == QEvent::Resize)
        fitLines(m_intentionField, 1, kIntentionLines);
    return QWidget::eventFilter(watched, event);
}

void RestartPage::syncTexts() {
    retitleBanner(m_banner, bannerTitle(), bannerSubtitle());
    m_promiseField->setPlaceholderText(L("Например, написать Веле о новом сроке"));
    m_cleanupHint->setText(L("Что можно убрать в архив? Отметьте старые записи."));
    m_intentionCaption->setText(L("Что сегодня важно для вас?"));
    m_intentionField->setPlaceholderText(L("Например, провести вечер с близкими"));
    m_intentionNote->setText(L("Текст слишком велик для правки здесь: показано его начало, при "
                               "сохранении он останется как есть."));
    m_firstStepCaption->setText(L("С чего начнёте?"));
    m_firstStepField->setPlaceholderText(L("Один маленький шаг"));
    m_back->setText(L("Вернуться к сегодняшнему дню"));
}

void RestartPage::setMetrics(const WorkspaceSize& size) {
    // The page is one column, so this single spacing separates the banner, the groups and the
    // button.
    layout()->setSpacing(int(std::lround(size.sectionGap())));
    for (Disclosure* group : {m_promises, m_cleanup})
        group->setFont(size.font(14));
    m_promiseRows->setMetrics(size);
    m_firstTasks->setMetrics(size);
    for (QLabel* caption : {m_intentionCaption, m_firstStepCaption})
        caption->setFont(size.font(SectionSizes::restartCaptionPoints, QFont::DemiBold));
    for (FormInput* input : std::as_const(m_inputs))
        input->setSize(size);
    // Covers the boxes that exist now. Those made later take the current font in syncChecks(), so
    // both places must use the same one.
    for (FormCheck* check : m_checks.rows())
        check->setFont(size.font(14));
    // Comes last because the height of a line depends on the font and size just set.
    fitLines(m_intentionField, 1, kIntentionLines);
}

void RestartPage::sync() {
    // Runs before the checks below, so a change of language reaches the fixed texts even when the
    // rest is skipped.
    syncTexts();
    if (!m_model || !m_host) return;
    Model& m = *m_model;
    if (m.page() != Page::restart) return; // the host is on its way out
    // This page always means today: left open across midnight, it moves on with the clock.
    if (m.date().key() != m.now().key()) m.setDate(m.now());

    const bool closed = todayClosed(m);
    // One limit serves both lists, so "show more" under either of them lengthens both.
    const int limit = m_host->limit();
    const QList<Entry>& promises = m.companion().promises;
    const QList<Entry> old = m.oldCaptures(m.now());

    // A tick whose capture has left the list (archived, resolved, dated) counts for nothing.
    QSet<QString> offered;
    for (const Entry& capture : old)
        offered.insert(capture.id());
    // Compared with all old captures and not only the rows shown, so a tick beyond the limit is
    // kept. It must come before syncChecks() and syncArchiveButton(), which read the selection.
    m_host->selection.intersect(offered);

    // Once today is closed, this and every other block is hidden, and only the banner and the
    // return button remain.
    m_promises->setVisible(!closed && !promises.isEmpty());
    m_promises->setTitle(L("Проверить договорённости · %@", QString::number(promises.size())));
    m_promiseRows->setEntries(promises.mid(0, limit));
    // The total is passed, not the cut list, so the link can tell that some are left out.
    syncMore(m_promisesMore, promises.size());

    m_cleanup->setVisible(!closed && !old.isEmpty());
    m_cleanup->setTitle(L("Освободить Входящие · %@", QString::number(old.size())));
    syncChecks(old.mid(0, limit));
    syncMore(m_capturesMore, old.size());
    syncArchiveButton();

    m_intentionBlock->setVisible(!closed);
    m_firstStepBlock->setVisible(!closed);
    QList<Entry> first;
    for (const Entry& task : m.tasks()) {
        // Stops at the limit, so the list holds the first open tasks in the model's order. Tasks
        // with a person are left out: that field marks a promise, as in unsaved().
        if (first.size() == firstTasksShown) break;
        if (!task.done() && task.get(Key::person).isEmpty()) first.append(task);
    }
    m_firstTasks->setEntries(first);

    // With today closed the button only shows the day, which no write in progress prevents.
    m_back->setEnabled(closed || !m.saving());
}

void RestartPage::syncChecks(const QList<Entry>& shown) {
    const auto show = [this](FormCheck* check, const Entry& record) {
        check->setText(shownPart(record.title()));
        // Without the block, setChecked() would emit toggled() and run the handler that edits the
        // selection being read here. It matters for new boxes too, which are connected before
        // their first show().
        const QSignalBlocker quiet(check);
        check->setChecked(m_host->selection.contains(record.id()));
    };
    m_checks.sync(
        m_checkColumn, shown,
        [this, show](const Entry& record) {
            auto* check = new FormCheck(QString(), m_checkColumn->parentWidget());
            check->setFont(m_host->metrics().font(14));
            // Copied into the handler, because the record reference is valid only during this
            // call.
            const QString id = record.id();
            connect(check, &QAbstractButton::toggled, this, [this, id](bool on) {
                if (!m_host) return;
                if (on)
                    m_host->selection.insert(id);
                else
                    m_host->selection.remove(id);
                // The selection is a plain set that announces nothing, so the button has to be
                // refreshed by hand.
                syncArchiveButton();
            });
            show(check, record);
            return check;
        },
        show);
}

void RestartPage::syncMore(PlainButton* link, qsizetype count) {
    const std::optional<QString> text = m_host->moreText(count);
    link->setVisible(text.has_value());
    if (text) link->setText(*text);
}

void RestartPage::syncArchiveButton() {
    if (!m_host) return;
    // Counts every tick, including one on a capture that the limit keeps out of sight, since
    // archive() takes those as well.
    m_archive->setText(L("Перенести в архив · %@", QString::number(m_host->selection.size())));
    // Not held back while saving: the model refuses a commit then and says so.
    m_archive->setEnabled(!m_host->selection.isEmpty());
}

void RestartPage::archive() {
    if (!m_model || !m_host) return;
    QList<Entry> ticked;
    // Each capture is taken by value, so marking it archived changes only the copy handed to the
    // commit. The list is asked for anew: a ticked capture that has since left it is skipped.
    for (Entry capture : m_model->oldCaptures(m_model->now())) {
        if (!m_host->selection.contains(capture.id())) continue;
        capture.set(Key::archived, Key::yes);
        ticked.append(capture);
    }
    // The ticks go whatever the model makes of the commit.
    m_host->selection.clear();
    // With nothing left to archive there is no commit at all.
    if (!ticked.isEmpty()) m_model->commit(ticked, L("Записи в архиве"), true);
    // Clearing the selection signals nothing, so the boxes and the count are brought up to date
    // here, even if the commit changed nothing.
    sync();
}

void RestartPage::goBack() {
    if (!m_model || !m_host) return;
    Model& m = *m_model;
    // The intention starts from today's draft or record, so a day that already has one is not
    // blank even if nothing was typed.
    const bool blank = clean(m_host->intention).isEmpty() && clean(m_host->firstStep).isEmpty() &&
                       clean(m_host->promise).isEmpty();
    // With a closed day or nothing to pass on, the page only moves to today; on a closed day,
    // texts still held by the host are not handed over.
    if (todayClosed(m) || blank) {
        m.change(m.now());
        return;
    }
    // The texts go as typed; clean() above served only for the test. An intention too large to
    // edit is passed whole, since its field never overwrote the host's copy.
    m.resumeDay(m_host->intention, m_host->firstStep, m_host->promise);
}
