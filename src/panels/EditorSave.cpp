// Save of the record editor: the limit tests on a scratch copy, the attachment copies the
// model makes, and the commit that closes the card once the model takes it.
#include "panels/Editor.h"

#include "language/L.h"
#include "model/Attached.h"
#include "model/Limits.h"
#include "model/Model.h"
#include "storage/Keys.h"
#include "storage/Text.h"

#include <algorithm>

namespace {

const QString kAttachments = QStringLiteral("Вложения");

bool isLetterMarkOrDigit(char32_t c) {
    switch (QChar::category(c)) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Number_DecimalDigit:
    case QChar::Number_Letter:
    case QChar::Number_Other:
        return true;
    default:
        return false;
    }
}

/// True when `minutes` is empty or a whole decimal number from 1 to 1440.
bool validMinutes(const QString& minutes) {
    if (minutes.isEmpty()) return true;
    const std::optional<qint64> value = strictInteger(minutes);
    return value && *value >= 1 && *value <= 1440;
}

} // namespace

QString Editor::encodeName(const QString& stored) {
    QString out;
    for (const char32_t c : stored.toUcs4()) {
        const QString character = QString::fromUcs4(&c, 1);
        if (isLetterMarkOrDigit(c)) {
            out += character;
            continue;
        }
        for (const char byte : character.toUtf8())
            out += u'%' + QStringLiteral("%1").arg(uchar(byte), 2, 16, QLatin1Char('0')).toUpper();
    }
    return out.isEmpty() ? stored : out;
}

QString Editor::linkLine(const QString& name, const QString& stored) {
    return QStringLiteral("\n[") + name + QStringLiteral("](../") + kAttachments + u'/' +
           encodeName(stored) + QStringLiteral(")\n");
}

std::variant<QString, Editor::Prepared> Editor::prepare() const {
    const Model& m = *m_model;
    Prepared out{m_entry, std::nullopt};
    Entry& record = out.record;
    const std::optional<Entry> before = m.find(record.id());

    // Each limit refuses only a save that makes its count grow, as the model's commit does: a
    // day or season already over the limit by hand may still have its records edited.
    if (record.kind() == Kind::project && record.active()) {
        const auto others = std::count_if(m.projects().begin(), m.projects().end(),
                                          [&](const Entry& p) { return p.id() != record.id(); });
        const bool counted = others < m.projects().size();
        if (others >= Limits::activeProjects && !counted)
            return L("Уже пять активных проектов. Сначала завершите один из них или перенесите в "
                     "архив.");
    }
    if (record.kind() == Kind::task) {
        if (!validMinutes(record.get(Key::minutes))) return L("Длительность от 1 до 1440 минут.");
        record.reschedule(m_planned ? m_date.key() : QString());
        if (!m_planned) record.set(Key::main, QString());
        if (record.active() && record.main()) {
            const QList<Entry> day = m.tasksByDay().value(m_date.key());
            qsizetype others = 0;
            bool counted = false;
            for (const Entry& task : day) {
                if (!task.main()) continue;
                if (task.id() == record.id())
                    counted = true;
                else
                    ++others;
            }
            if (others >= Limits::mainTasks && !counted)
                return L("Уже выбраны три главных дела. Снимите звезду с одного из них.");
        }
    }
    if (m_goal.creating && record.active()) {
        out.goal = m.newGoal(m_goal.title, m_goal.period);
        if (clean(out.goal->get(Key::title)).isEmpty())
            return L("Введите название цели или отмените её создание.");
    }
    const Entry& seasonal = out.goal ? *out.goal : record;
    if (m.seasonFull(seasonal)) {
        // The goal already counted in that season when its stored version is active there.
        const bool counted = !out.goal && before && before->kind() == Kind::goal &&
                             before->active() &&
                             before->get(Key::period) == seasonal.get(Key::period) &&
                             before->get(Key::date) == seasonal.get(Key::date);
        if (!counted) return L("На сезон можно выбрать до трёх целей.");
    }
    if (!record.original && !clean(record.get(Key::title)).isEmpty()) record.nameFile();
    return out;
}

void Editor::submit() {
    if (!m_model || m_copying || clean(m_entry.get(Key::title)).isEmpty()) return;
    auto result = prepare();
    if (const QString* refusal = std::get_if<QString>(&result)) {
        m_warning = *refusal;
        sync();
        return;
    }
    if (m_files.isEmpty()) {
        finish(std::get<Prepared>(result));
        return;
    }
    m_copying = true;
    sync();
    m_model->attach(m_files, m_receiver.port(), [this](const Attached& attached) {
        // Another panel took the sheet meanwhile: nothing is committed over it, and the copies
        // go again with the result.
        if (shown()) copied(attached);
    });
}

bool Editor::shown() const {
    if (!m_model || !m_model->panel()) return false;
    const Panel& panel = *m_model->panel();
    return panel.kind() == Panel::edit && panel.entry() && panel.entry()->id() == m_opened;
}

void Editor::copied(const Attached& attached) {
    m_copying = false;
    // A failed copy leaves no copy behind, so trying again adds one copy per file.
    if (!attached.error.isEmpty()) {
        m_warning = attached.error;
        sync();
        return;
    }
    // Fields stay live while the copy runs, so the tests run again on what the card holds now.
    auto result = prepare();
    if (const QString* refusal = std::get_if<QString>(&result)) {
        m_warning = *refusal;
    } else {
        // The links go after anything typed while the copy ran.
        Prepared prepared = std::get<Prepared>(result);
        const QStringList& names = attached.copies->names();
        for (qsizetype i = 0; i < names.size(); ++i)
            prepared.record.body += linkLine(attached.sources.value(i), names[i]);
        if (finish(prepared)) {
            attached.copies->keep();
            return; // the card may be gone from here on
        }
    }
    // Nothing was committed: the copies go with the result, and the chosen files stay for the
    // next try.
    sync();
}

bool Editor::finish(const Prepared& prepared) {
    Entry record = prepared.record;
    QList<Entry> records;
    if (prepared.goal) {
        record.set(Key::goal, prepared.goal->uid());
        records.append(*prepared.goal);
    }
    records.append(record);
    const QString message = record.inbox() ? L("Запись во Входящих") : L("Сохранено");
    QPointer<Model> model = m_model;
    auto resolving = std::make_shared<bool>(false);
    const bool taken = model->commit(records, message, false, [model, record, resolving] {
        if (!model || record.kind() != Kind::task || !record.stuck()) return;
        const std::optional<Entry> it = model->find(record.id());
        if (!it) return;
        *resolving = true;
        model->setPanel(Panel(Panel::resolve, *it));
    });
    // A refused commit keeps the card open with everything typed; the model told why.
    if (!taken) return false;
    // The card may be gone from here on: only locals are used.
    if (model && !*resolving) model->setPanel(std::nullopt);
    return true;
}
