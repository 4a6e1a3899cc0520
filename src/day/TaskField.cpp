// The task field of the day page and the adding of a task.
#include "day/TaskField.h"

#include "design/Color.h"
#include "design/DaySizes.h"
#include "design/Glyph.h"
#include "design/SymbolLabel.h"
#include "design/ThemedPalette.h"
#include "language/L.h"
#include "model/Limits.h"
#include "model/Model.h"
#include "storage/Keys.h"
#include "storage/Text.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

#include <algorithm>

// Keeps an unsent task text for each day in the model and turns it into a task on Enter or a click
// on the return glyph. Typing goes through store() into the model's additions under the viewed
// day's key, and sync() copies that draft back into the field. add() sends the stored draft, not
// the field's text, and removes it only after the commit reports back. syncLook() derives the
// colours and the return glyph from focus, hover, text and saving.
TaskField::TaskField(Model* model, QWidget* parent) : QWidget(parent), m_model(model) {
    setAttribute(Qt::WA_Hover);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(9);
    m_plus = new SymbolLabel(QStringLiteral("plus"), QString(), this);
    m_plus->setFixedSize(24, 25);
    // Clicks on the plus fall through to this widget, whose mousePressEvent() puts the cursor in
    // the field.
    m_plus->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(m_plus, 0, Qt::AlignVCenter);
    m_field = new QLineEdit(this);
    m_field->setFrame(false);
    m_field->setStyleSheet(QStringLiteral("QLineEdit{background:transparent;border:none;}"));
    m_field->installEventFilter(this);
    setTint(m_field, Color::greenInk);
    row->addWidget(m_field, 1, Qt::AlignVCenter);
    m_return = new Glyph(
        QStringLiteral("return"), L("Добавить"), [this] { add(); }, this);
    setForeground(m_return, Color::greenInk);
    row->addWidget(m_return, 0, Qt::AlignVCenter);

    connect(m_field, &QLineEdit::textEdited, this, [this](const QString& text) { store(text); });
    connect(m_field, &QLineEdit::returnPressed, this, [this] { add(); });
    sync();
}

void TaskField::setLabel(const QString& label) {
    if (label != m_field->placeholderText()) m_field->setPlaceholderText(label);
}

void TaskField::setMetrics(const WorkspaceSize& size) {
    m_size = size;
    // Grows with the unit but not below 32 pixels: a unit of 0.9 gives 30.6 and so 32, a unit of
    // 1.25 gives 42.
    setMinimumHeight(int(std::max(34 * size.unit(), 32.0)));
    m_plus->setFont(size.font(15, QFont::Medium));
    m_field->setFont(size.font(14));
}

QString TaskField::draft() const {
    if (!m_model) return QString();
    return m_model->additions().value(m_model->date().key());
}

bool TaskField::typing() const {
    return m_field->hasFocus();
}

void TaskField::store(const QString& text) {
    if (!m_model) return;
    // Every keystroke keeps the whole text; an emptied field keeps its (empty) entry.
    Model::TextMap additions = m_model->additions();
    additions.insert(m_model->date().key(), text);
    m_model->setAdditions(additions);
    syncLook();
}

void TaskField::sync() {
    const QString text = draft();
    // setText() moves the cursor to the end, so an equal text is left alone while the user types.
    // It does not emit textEdited, so nothing loops back into store().
    if (m_field->text() != text) m_field->setText(text);
    syncLook();
}

void TaskField::syncLook() {
    const bool saving = m_model && m_model->saving();
    // Judged by the cleaned text, as in add(), so a field of spaces offers nothing to send.
    m_return->setVisible(!clean(m_field->text()).isEmpty());
    m_return->setEnabled(!saving);
    const Color tone = typing() || m_hovering ? Color::greenInk : Color::secondary;
    setForeground(m_plus, tone);
    setThemedRole(m_field, QPalette::PlaceholderText, tone);
    setThemedRole(m_field, QPalette::Text, Color::ink);
    update();
}

void TaskField::add() {
    if (!m_model) return;
    // The cleaned text becomes the title, while the raw draft is kept in `sent` for the later
    // comparison.
    const QString text = clean(draft());
    if (text.isEmpty() || m_model->saving()) return;
    Entry task(Kind::task, text);
    const QString key = m_model->date().key();
    task.set(Key::date, key);
    const QList<Entry> tasks = m_model->tasks();
    // The new task becomes a main one while the day has fewer mains than the limit; at the limit
    // it stays an ordinary task.
    const auto mains =
        std::count_if(tasks.begin(), tasks.end(), [](const Entry& t) { return t.main(); });
    if (mains < Limits::mainTasks) task.setMain(true);
    const QString sent = draft();
    QPointer<Model> model = m_model;
    // The callback captures the model and the day key, not this widget, so it works after the
    // field is gone or another day is viewed.
    m_model->commit({task}, QString(), false, [model, key, sent] {
        // Text typed on while the write ran is no longer what was sent, and stays.
        if (!model) return;
        Model::TextMap additions = model->additions();
        const auto it = additions.constFind(key);
        // If "Buy milk" was sent and the draft now reads "Buy milk and bread", the two differ and
        // the draft stays.
        if (it == additions.constEnd() || *it != sent) return;
        additions.remove(key);
        model->setAdditions(additions);
    });
}

void TaskField::paintEvent(QPaintEvent*) {
    // The underline marks keyboard focus only; syncLook() ends with update(), so it comes and goes
    // as the focus does.
    if (!typing()) return;
    QPainter p(this);
    p.fillRect(QRectF(DaySizes::taskFieldUnderlineStart, height() - 1,
                      width() - DaySizes::taskFieldUnderlineStart, 1),
               Color::greenInk.resolved());
}

void TaskField::enterEvent(QEnterEvent*) {
    m_hovering = true;
    syncLook();
}

void TaskField::leaveEvent(QEvent*) {
    m_hovering = false;
    syncLook();
}

void TaskField::mousePressEvent(QMouseEvent* event) {
    m_field->setFocus(Qt::MouseFocusReason);
    QWidget::mousePressEvent(event);
}

bool TaskField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_field) {
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            // Escape leaves the field and keeps the text.
            m_field->clearFocus();
            // Returning true ends the handling here, so the Escape press does not travel on to the
            // field or its parents.
            return true;
        }
        // Focus events go to the inner field, not to this widget, so they are watched here and
        // then passed on.
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) syncLook();
    }
    return QWidget::eventFilter(watched, event);
}
