// The version history panel.
#include "panels/History.h"

#include "design/Color.h"
#include "design/FormAction.h"
#include "design/FormDesign.h"
#include "design/Modifiers.h"
#include "design/PlainButton.h"
#include "design/ThemedPalette.h"
#include "language/AppLanguage.h"
#include "language/L.h"
#include "model/Follower.h"
#include "model/Model.h"
#include "panels/PanelKeys.h"
#include "platform/FileError.h"
#include "platform/PosixFile.h"
#include "storage/Date.h"
#include "storage/Disk.h"

#include <QBoxLayout>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>

#include <cerrno>

namespace {
/// The vault folder of the versions, one sub-folder per record `uid`.
const QString kHistory = QStringLiteral("История");
// Thirteen decimal digits of milliseconds cover the moments from September 2001 to November 2286.
constexpr int kStampLength = 13;
} // namespace

// Keeps its own copy of the record and builds the widgets without text. load() has to come last:
// it puts buttons into the list column and ends in sync(), which touches nearly every widget made
// here.
History::History(Model* m, const Entry& entry, QWidget* parent)
    : QWidget(parent), m_model(m), m_entry(entry) {
    auto* column = formColumn(this);

    m_title = new QLabel;
    // The title ends with the record's own text, so markup in it must show as typed instead of
    // being rendered.
    m_title->setTextFormat(Qt::PlainText);
    m_title->setWordWrap(true);
    m_title->setFont(FormDesign::title());
    column->addWidget(m_title);
    m_empty = new QLabel;
    sub(m_empty);
    column->addWidget(m_empty);

    m_list = new QScrollArea;
    m_list->setMaximumHeight(listHeight);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Lets the inner widget grow as load() adds buttons after it has been set.
    m_list->setWidgetResizable(true);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->viewport()->setAutoFillBackground(false);
    auto* inner = new QWidget;
    m_listColumn = new QVBoxLayout(inner);
    m_listColumn->setContentsMargins(0, 0, 0, 0);
    m_listColumn->setSpacing(4);
    // This stretch stays the last item and pushes the buttons to the top; load() counts on it
    // being there.
    m_listColumn->addStretch();
    m_list->setWidget(inner);
    column->addWidget(m_list);

    m_previewText = new QPlainTextEdit;
    m_previewText->setReadOnly(true);
    m_previewText->setTextInteractionFlags(Qt::TextSelectableByMouse |
                                           Qt::TextSelectableByKeyboard);
    m_previewText->setFixedHeight(previewHeight);
    m_previewText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_previewText->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setThemedRole(m_previewText, QPalette::Base, Color::paper);
    column->addWidget(m_previewText);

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
    connect(m_back, &QPushButton::clicked, this,
            [this] { m_model->setPanel(Panel(Panel::edit, m_entry)); });
    connect(m_restore, &QPushButton::clicked, this, &History::restore);

    m_follower = new Follower(this, [this] { sync(); });
    // A language change runs sync() too, which sets every text again.
    m_follower->also(&AppLanguage::shared(), &AppLanguage::codeChanged);
    load();
}

// For "1700000000000.md" the first 13 characters give 1700000000000, divided to 1700000000
// seconds: 14 November 2023, 22:13:20 in UTC. All the characters taken must form the number, so a
// 12-digit stamp takes in the dot, fails to parse and shows the start of 1970.
QString History::label(const QString& fileName) {
    bool number = false;
    const qint64 milliseconds = fileName.left(kStampLength).toLongLong(&number);
    const double seconds = number ? double(milliseconds) / 1000 : 0;
    return Date::fromSeconds(seconds).displayDate(QStringLiteral("d MMMM yyyy, HH:mm:ss"));
}

// Runs once, from the constructor, so the list is a snapshot and a file in it may vanish before it
// is opened. Without a disk the list is empty and no error is set; a failed read leaves it empty
// too, but keeps the failure's text for the error label.
void History::load() {
    const std::shared_ptr<Disk> disk = m_model->disk();
    if (!disk) {
        m_versions.clear();
    } else {
        try {
            m_versions = disk->history(m_entry);
        } catch (const std::exception& failure) {
            m_error = Model::describe(failure);
        }
    }
    for (const QString& version : std::as_const(m_versions)) {
        auto* button = new PlainButton(QString());
        secondaryLink(button);
        setNoKeyRole(button);
        // The path is captured by value, since the loop's reference must not be relied on after
        // the loop.
        connect(button, &QPushButton::clicked, this, [this, version] { look(version); });
        // Inserts just before the stretch: the first button goes to index 0, the second to index
        // 1, so the buttons keep the order of the list.
        m_listColumn->insertWidget(m_listColumn->count() - 1, button, 0, Qt::AlignLeft);
        m_buttons.insert(version, button);
    }
    sync();
}

// Works in two stages: the bytes are read first, and the preview is replaced only once they are
// there. Without a disk nothing changes, not even the error text.
void History::look(const QString& version) {
    const std::shared_ptr<Disk> disk = m_model->disk();
    if (!disk) return;
    // Only the file name is taken from the given path; the folder is built again from the current
    // record's uid, and the result goes through the disk's own path check.
    const QString name = QFileInfo(version).fileName();
    std::optional<QByteArray> bytes;
    try {
        const QString path = disk->safe(kHistory + u'/' + m_entry.uid() + u'/' + name);
        bytes = readIfPresent(path);
        // Removed since the list was read.
        if (!bytes) throw FileError(path, ENOENT);
    } catch (const std::exception& failure) {
        // The earlier preview stays: the failure is about this version only.
        m_error = Model::describe(failure);
        sync();
        return;
    }
    // Read back under the current record's path, so that a restore saves over that file.
    m_preview = Entry::read(m_entry.path, *bytes);
    sync();
}

// Builds a mix: the contents come from the version, while the path, the uid and the original bytes
// come from the current record. If the current record has no uid, the version's own stays. Nothing
// is written here; the result only opens in the editor.
void History::restore() {
    if (!m_preview) return;
    // A copy, so the preview itself stays as it was read.
    Entry restored = *m_preview;
    restored.path = m_entry.path;
    // The version's own uid may differ (a file put there by hand, an older copy); the record
    // keeps its identity, and with it its history folder.
    if (!m_entry.uid().isEmpty()) restored.set(QStringLiteral("uid"), m_entry.uid());
    // The save compares the file on disk with the bytes of the current record.
    restored.original = m_entry.original;
    m_model->setPanel(Panel(Panel::edit, restored));
}

// Derives the whole display from the versions, the preview and the error, so it can run again at
// any time. Whatever changes one of these calls it afterwards.
void History::sync() {
    m_title->setText(L("История · ") + m_entry.title());
    m_empty->setText(L("Пока нет предыдущих версий"));
    m_empty->setVisible(m_versions.isEmpty());
    m_list->setVisible(!m_versions.isEmpty());
    // The hash has no fixed order, which does no harm: only the texts are set here, and the layout
    // holds the positions.
    for (auto it = m_buttons.cbegin(); it != m_buttons.cend(); ++it)
        it.value()->setText(label(QFileInfo(it.key()).fileName()));
    m_previewText->setVisible(m_preview.has_value());
    // Shows the parsed record encoded again, not the raw bytes of the version file.
    const QString text = m_preview ? QString::fromUtf8(m_preview->encoded()) : QString();
    // Setting the text again would drop the reader's selection and scroll position, so an
    // unchanged text is left alone.
    if (m_previewText->toPlainText() != text) m_previewText->setPlainText(text);
    m_errorLabel->setText(m_error);
    m_back->setText(L("Назад"));
    m_restore->setText(L("Восстановить"));
    // The same condition guards restore(), which can also be called without the button.
    m_restore->setEnabled(m_preview.has_value());
}
