// The folder page.
#include "sections/FolderPage.h"

#include "design/ClampedLabel.h"
#include "design/Color.h"
#include "design/Desktop.h"
#include "design/FormAction.h"
#include "design/KeyNames.h"
#include "design/Modifiers.h"
#include "design/PlainButton.h"
#include "design/ThemedPalette.h"
#include "language/L.h"
#include "language/NumberForms.h"
#include "model/Follower.h"
#include "model/Model.h"
#include "sections/Sections.h"

#include <QBoxLayout>
#include <QLabel>

#include <cmath>

namespace {

// Builds the folder page's widgets once and afterwards only refreshes them. The constructor lays
// out the parts, wires the buttons and hands sync() to a Follower, so model and language changes
// go through that one method, as does each showing of the page. sync() reads the model through the
// host and sets texts, visibility and enabled state. Clicks change nothing here: they open a
// folder through Desktop or call Model::choose, and the page catches up when the model changes.
QVBoxLayout* column(QWidget* widget) {
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    // Without top alignment the box would spread spare height between the rows.
    layout->setAlignment(Qt::AlignTop);
    return layout;
}

} // namespace

// These are real directory names, appended to the root path on a click, so they do not go through
// L(). Their order matters too: sync() matches the answers of foldersExist() to the shortcut
// buttons by index.
QStringList FolderPage::subfolders() {
    return {QStringLiteral("Дни"),     QStringLiteral("Дела"),     QStringLiteral("Заметки"),
            QStringLiteral("Проекты"), QStringLiteral("Вложения"), QStringLiteral("История")};
}

// The host must not be null here, since its model and metrics are read directly; later calls go
// through m_host, which becomes null when the host is destroyed.
FolderPage::FolderPage(Sections* host, QWidget* parent) : QWidget(parent), m_host(host) {
    m_layout = column(this);
    m_demoNote = new ClampedLabel(QString(), 0, this);
    sub(m_demoNote);
    m_layout->addWidget(m_demoNote);

    // Holds the parts that need an open folder, so sync() can show or hide them together.
    m_vault = new QWidget(this);
    QVBoxLayout* vault = column(m_vault);
    m_path = new QLabel(m_vault);
    m_path->setWordWrap(true);
    m_path->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // A QLabel left to detect the format could take a path that looks like markup for rich text.
    m_path->setTextFormat(Qt::PlainText);
    sub(m_path);
    vault->addWidget(m_path);
    m_count = new QLabel(m_vault);
    header(m_count);
    vault->addWidget(m_count);
    m_skipped = new QLabel(m_vault);
    m_skipped->setWordWrap(true);
    setForeground(m_skipped, Color::orange);
    vault->addWidget(m_skipped);
    m_leftovers = new QLabel(m_vault);
    m_leftovers->setWordWrap(true);
    setForeground(m_leftovers, Color::orange);
    vault->addWidget(m_leftovers);
    m_format = new ClampedLabel(QString(), 0, m_vault);
    sub(m_format);
    vault->addWidget(m_format);
    for (const QString& name : subfolders()) {
        auto* shortcut = new PlainButton(name, m_vault);
        shortcut->setSymbol(QStringLiteral("folder"));
        secondaryLink(shortcut);
        // The name is captured by value because the loop variable is gone by the time of a click.
        // The root is read at the click, so a folder chosen later is the one used: root
        // "/a/journal" with "Дни" opens "/a/journal/Дни".
        connect(shortcut, &QAbstractButton::clicked, this, [this, name] {
            Model* model = m_host ? m_host->model() : nullptr;
            if (model && model->root()) Desktop::shared().openFolder(*model->root() + u'/' + name);
        });
        vault->addWidget(shortcut, 0, Qt::AlignLeft);
        m_shortcuts.append(shortcut);
    }
    m_show = new FormAction(QString(), FormDesign::primary, m_vault);
    connect(m_show, &QAbstractButton::clicked, this, [this] {
        Model* model = m_host ? m_host->model() : nullptr;
        if (model && model->root()) Desktop::shared().openFolder(*model->root());
    });
    vault->addWidget(m_show, 0, Qt::AlignLeft);
    m_layout->addWidget(m_vault);

    // This row sits outside m_vault, so a folder can still be chosen when none is open.
    m_choices = new QWidget(this);
    auto* choices = new QHBoxLayout(m_choices);
    choices->setContentsMargins(0, 0, 0, 0);
    m_other = new FormAction(QString(), FormDesign::secondary, m_choices);
    m_new = new FormAction(QString(), FormDesign::secondary, m_choices);
    choices->addWidget(m_other, 0, Qt::AlignVCenter);
    choices->addWidget(m_new, 0, Qt::AlignVCenter);
    choices->addStretch(1);
    connect(m_other, &QAbstractButton::clicked, this, [this] {
        if (m_host && m_host->model()) m_host->model()->choose(false);
    });
    connect(m_new, &QAbstractButton::clicked, this, [this] {
        if (m_host && m_host->model()) m_host->model()->choose(true);
    });
    m_layout->addWidget(m_choices);

    m_follower = new Follower(this, [this] { sync(); });
    // The root decides which half of the page shows, the snapshot feeds the counts, and saving and
    // busy lock the choice row.
    m_follower->follow(host->model(), {Model::Field::root, Model::Field::snap, Model::Field::saving,
                                       Model::Field::busy});
    m_follower->followLanguage();
    auto spacing = [this, vault](const WorkspaceSize& size) {
        const int gap = int(std::lround(size.sectionGap()));
        m_layout->setSpacing(gap);
        vault->setSpacing(gap);
    };
    connect(host, &Sections::metricsChanged, this, spacing);
    // The signal reports later changes, so the first spacing has to be applied by hand.
    spacing(host->metrics());
    sync();
}

void FolderPage::flush() {
    m_follower->flush();
}

void FolderPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Sub-folders made or removed outside the program show when the page is shown again.
    sync();
}

void FolderPage::sync() {
    Model* model = m_host ? m_host->model() : nullptr;
    if (!model) return;
    // An absent root and an empty one both count as no folder.
    const bool hasVault = model->root().has_value() && !model->root()->isEmpty();
    m_demoNote->setText(L("В примере нет файлов на диске."));
    m_demoNote->setVisible(!hasVault);
    m_vault->setVisible(hasVault);
    // The root may be dereferenced only inside this branch. Without a folder the labels keep their
    // former texts, unseen inside the hidden m_vault.
    if (hasVault) {
        const QString root = *model->root();
        m_path->setText(root);
        const Snapshot& snap = model->snap();
        m_count->setText(countText(QStringLiteral("%@ записей в Markdown"), snap.rows.size()));
        m_skipped->setVisible(snap.skipped > 0);
        m_skipped->setText(
            L("Пропущено файлов с неизвестным форматом: %@", QString::number(snap.skipped)));
        m_leftovers->setVisible(snap.leftovers > 0);
        m_leftovers->setText(L("Остатки прерванных записей сохранены в папке «История/Остатки»: %@",
                               QString::number(snap.leftovers)));
        m_format->setText(
            keyNames(L("Текст записи находится под второй строкой --- . Не меняйте uid. Вложения "
                       "лежат рядом в папке «Вложения». Для обновления после внешних изменений "
                       "нажмите ⌘ R.")));
        // One answer per name, in the order of subfolders(): a false at index 2 greys out
        // "Заметки". A missing folder disables its shortcut instead of hiding it, so the others
        // keep their places.
        const QList<bool> present = model->foldersExist(subfolders());
        for (qsizetype i = 0; i < present.size(); ++i)
            m_shortcuts[i]->setEnabled(present[i]);
        m_show->setText(L("Показать папку в Finder"));
    }
    // A practice run has no folder of its own to switch.
    m_choices->setVisible(!model->journal());
    // Disabling the row disables both buttons in it, so the folder cannot be switched from here
    // during a save or other work.
    m_choices->setEnabled(!model->saving() && !model->busy());
    m_other->setText(L("Другая папка…"));
    m_new->setText(L("Создать новую…"));
}
