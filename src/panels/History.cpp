// The version history panel.
#include "panels/History.h"

#include "design/Color.h"
#include "design/FormAction.h"
#include "design/FormDesign.h"
#include "design/Modifiers.h"
#include "design/PanelSizes.h"
#include "design/PlainButton.h"
#include "design/ThemedPalette.h"
#include "language/L.h"
#include "model/Follower.h"
#include "model/Model.h"
#include "panels/PanelKeys.h"
#include "storage/Date.h"
#include "storage/Keys.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>

namespace {
// Lists the earlier versions of one record, previews a chosen one and hands it to the editor.
// Requests go to the model, and the answers come back to listed() and arrived(), which store the
// result in the fields, call sync() and emit answered(). A click on a version runs look(), and the
// preview that arrives is what enables restore(). sync() derives the texts and visibility from the
// fields alone, so it can run at any time after construction.
constexpr int kStampLength = 13;

// Takes the part after the last slash, so that label() reads its digits from the file's name and
// not from a folder; a path without a slash comes back whole.
QString fileName(const QString& path) {
    return path.section(u'/', -1);
}
} // namespace

History::History(Model* m, const Entry& entry, QWidget* parent)
    : QWidget(parent), m_model(m), m_entry(entry) {
    auto* column = formColumn(this);

    m_title = new QLabel;
    m_title->setTextFormat(Qt::PlainText);
    m_title->setWordWrap(true);
    m_title->setFont(FormDesign::title());
    column->addWidget(m_title);
    m_empty = new QLabel;
    sub(m_empty);
    column->addWidget(m_empty);

    m_list = new QScrollArea;
    m_list->setMaximumHeight(PanelSizes::historyListHeight);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setWidgetResizable(true);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->viewport()->setAutoFillBackground(false);
    auto* inner = new QWidget;
    m_listColumn = new QVBoxLayout(inner);
    m_listColumn->setContentsMargins(0, 0, 0, 0);
    m_listColumn->setSpacing(4);
    // The stretch keeps a short list at the top. It must stay the last item, because listed()
    // inserts the buttons just before it.
    m_listColumn->addStretch();
    m_list->setWidget(inner);
    column->addWidget(m_list);

    m_previewText = new QPlainTextEdit;
    m_previewText->setReadOnly(true);
    m_previewText->setTextInteractionFlags(Qt::TextSelectableByMouse |
                                           Qt::TextSelectableByKeyboard);
    m_previewText->setFixedHeight(PanelSizes::historyPreviewHeight);
    m_previewText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_previewText->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setThemedRole(m_previewText, QPalette::Base, Color::paper);
    column->addWidget(m_previewText);
    // In the preview's place when the selected version holds nothing to show.
    m_unreadableLabel = new QLabel;
    m_unreadableLabel->setTextFormat(Qt::PlainText);
    m_unreadableLabel->setWordWrap(true);
    column->addWidget(m_unreadableLabel);

    m_errorLabel = new QLabel;
    m_errorLabel->setTextFormat(Qt::PlainText);
    m_errorLabel->setWordWrap(true);
    sub(m_errorLabel);
    column->addWidget(m_errorLabel);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    m_back = new FormAction(QString());
    buttons->addWidget(m_back);
    buttons->addStretch();
    m_restore = new FormAction(QString(), FormDesign::primary);
    buttons->addWidget(m_restore);
    column->addLayout(buttons);
    // No key here: Escape dismisses the sheet itself, Return restores nothing by accident.
    setNoKeyRole(m_back);
    setNoKeyRole(m_restore);
    // Goes back to the editor with the entry this panel was given; a preview being looked at is
    // dropped.
    connect(m_back, &QPushButton::clicked, this,
            [this] { m_model->setPanel(Panel(Panel::edit, m_entry)); });
    connect(m_restore, &QPushButton::clicked, this, &History::restore);

    m_follower = new Follower(this, [this] { sync(); });
    m_follower->followLanguage();
    // Asked only once every widget exists, since listed() fills m_listColumn and calls sync().
    // Until it answers, m_loading stays true and neither the list nor the line about no versions
    // is shown.
    m_model->listVersions(m_entry, m_receiver.port(),
                          [this](const VersionList& list) { listed(list); });
    sync();
}

QString History::label(const QString& fileName) {
    bool number = false;
    const qint64 milliseconds = fileName.left(kStampLength).toLongLong(&number);
    // Dividing as a double keeps the fraction: a name starting with 1700000000123 gives
    // 1700000000.123 seconds.
    const double seconds = number ? double(milliseconds) / 1000 : 0;
    return Date::fromSeconds(seconds).displayDate(QStringLiteral("d MMMM yyyy, HH:mm:ss"));
}

// Meant for the one answer to the constructor's request: it adds buttons and removes none, so a
// second listing would show the rows twice. Paths that come along with an error are still listed.
void History::listed(const VersionList& list) {
    m_loading = false;
    m_versions = list.paths;
    if (!list.error.isEmpty()) m_error = list.error;
    for (const QString& version : std::as_const(m_versions)) {
        auto* button = new PlainButton(QString());
        secondaryLink(button);
        setNoKeyRole(button);
        connect(button, &QPushButton::clicked, this, [this, version] { look(version); });
        // The index of the stretch is count() - 1, so the order of the paths is kept: the first
        // button goes in at 0 while the stretch is alone, the second at 1.
        m_listColumn->insertWidget(m_listColumn->count() - 1, button, 0, Qt::AlignLeft);
        m_buttons.insert(version, button);
    }
    sync();
    emit answered();
}

void History::look(const QString& version) {
    if (!m_model->disk()) return;
    // Counts requests rather than setting a flag: after two quick clicks it is 2, and reading()
    // stays true until arrived() has run for both. The return above comes first so that no request
    // is counted that will not be made.
    ++m_reading;
    m_model->readVersion(m_entry, version, m_receiver.port(),
                         [this](const VersionRead& version) { arrived(version); });
}

void History::arrived(const VersionRead& version) {
    --m_reading;
    if (!version.error.isEmpty()) {
        // The earlier preview stays: the failure is about this version only.
        m_error = version.error;
    } else {
        // These three change together, so the check mark in the list, the preview and the
        // unreadable line speak of the same version. An earlier m_error is left standing.
        m_selected = version.path;
        m_preview = version.record;
        m_unreadable = version.unreadable;
    }
    sync();
    emit answered();
}

// Builds the record for the editor from the previewed content and the current record's path, uid
// and original bytes. Nothing is stored until the editor saves, and without a preview nothing
// happens.
void History::restore() {
    if (!m_preview) return;
    Entry restored = *m_preview;
    restored.path = m_entry.path;
    // The version's own uid may differ (a file put there by hand, an older copy); the record
    // keeps its identity, and with it its history folder.
    if (!m_entry.uid().isEmpty()) restored.set(Key::uid, m_entry.uid());
    // The save compares the file on disk with the bytes of the current record.
    restored.original = m_entry.original;
    m_model->setPanel(Panel(Panel::edit, restored));
}

// Looks the text up at each call, so a language change reaches the line through sync().
QString History::unreadable() const {
    switch (m_unreadable) {
    case Unreadable::notUtf8:
        return L("Эту версию не прочитать: она не в кодировке UTF-8.");
    case Unreadable::notRecord:
        return L("Эту версию не прочитать: в ней нет заголовка записи.");
    case Unreadable::none:
        break;
    }
    return QString();
}

void History::sync() {
    m_title->setText(L("История · ") + m_entry.title());
    m_empty->setText(L("Пока нет предыдущих версий"));
    // Nothing is said about the versions before they are listed.
    m_empty->setVisible(!m_loading && m_versions.isEmpty());
    m_list->setVisible(!m_versions.isEmpty());
    for (auto it = m_buttons.cbegin(); it != m_buttons.cend(); ++it) {
        it.value()->setText(label(fileName(it.key())));
        // Before the first successful read m_selected is empty and matches no path, so no version
        // is marked.
        it.value()->setSymbol(it.key() == m_selected ? QStringLiteral("checkmark") : QString());
    }
    m_previewText->setVisible(m_preview.has_value());
    m_unreadableLabel->setText(unreadable());
    m_unreadableLabel->setVisible(m_unreadable != Unreadable::none);
    const QString text = m_preview ? QString::fromUtf8(m_preview->encoded()) : QString();
    // Setting the text resets the cursor, selection and scroll position, so it is done only for a
    // different text; a language change then leaves the reader's place alone.
    if (m_previewText->toPlainText() != text) m_previewText->setPlainText(text);
    m_errorLabel->setText(m_error);
    m_back->setText(L("Назад"));
    m_restore->setText(L("Восстановить"));
    m_restore->setEnabled(m_preview.has_value());
}
