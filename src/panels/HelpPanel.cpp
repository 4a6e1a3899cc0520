// The help panel.
#include "panels/HelpPanel.h"

#include "design/FormAction.h"
#include "design/FormDesign.h"
#include "design/KeyNames.h"
#include "design/SpacedText.h"
#include "language/L.h"
#include "model/Follower.h"
#include "model/Model.h"
#include "panels/PanelKeys.h"

#include <QLabel>
#include <QVBoxLayout>

// Fills a title, one body text and a closing button through sync(), which runs at the end of the
// constructor and again when the Follower reports a language change. The body is a single lookup
// key from text(), so its key names are adapted in sync(), after translation.
QString HelpPanel::text() {
    // The runs of blanks line the shortcuts up: three after a key, five between the pairs.
    return L("Утром нажмите на пейзаж и запишите намерение. Выберите до трёх главных дел "
             "звёздочкой. Для подсказок укажите время окончания работы и длительность остальных "
             "дел.\n\n⌘ N   Быстрая запись     ⌘ K   Поиск     ⌘ R   Обновить\n\nВечером "
             "сохраните строку о дне. В разделе «Неделя» она появится рядом с другими записями. "
             "После паузы откройте «Перезапуск».\n\nШирина панели меняется перетаскиванием "
             "разделителя.");
}

HelpPanel::HelpPanel(Model* m, QWidget* parent) : QWidget(parent) {
    auto* column = formColumn(this);
    m_title = new QLabel;
    m_title->setFont(FormDesign::title());
    column->addWidget(m_title);
    m_body = new SpacedText(QString(), 4);
    m_body->setFont(FormDesign::body());
    column->addWidget(m_body);
    m_done = new FormAction(QString(), FormDesign::primary);
    setNoKeyRole(m_done);
    setCancelAction(m_done);
    // Closing means clearing the model's panel; there is nothing here to keep or save.
    connect(m_done, &QPushButton::clicked, this, [m] { m->setPanel(std::nullopt); });
    column->addWidget(m_done, 0, Qt::AlignLeft);
    auto* follower = new Follower(this, [this] { sync(); });
    follower->followLanguage();
    // Gives the three widgets, created with empty texts, their first ones, so it has to come after
    // all of them exist.
    sync();
}

void HelpPanel::sync() {
    m_title->setText(L("Один день с Ombrina Day"));
    // Where the keys have other names ("Ctrl+N"), the blank after the key symbol goes too.
    const QString raw = text();
    // The blank has to go before keyNames() runs, while the symbol is still there to be found: "⌘
    // N" becomes "⌘N" and then "Ctrl+N", not "Ctrl+ N". Where keyNames() changes nothing, the
    // blank stays.
    const QString shown =
        keyNames(raw) == raw
            ? raw
            : keyNames(QString(raw).replace(QStringLiteral("⌘ "), QStringLiteral("⌘")));
    m_body->setPlainText(shown);
    m_done->setText(L("Понятно"));
}
