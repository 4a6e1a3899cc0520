// The sample records of the example day and of a practice run.
#include "model/Samples.h"

#include "language/L.h"
#include "storage/Text.h"

namespace {

// Builds the sample records in memory and returns them without writing any. Each sample holds an
// entry with translated text, followed by the untranslated title and body keys, which are empty
// where no key was used. Samples refer to each other by uid, so a project or goal is made before
// the records that point to it.
QString text(const char* key) {
    return QString::fromUtf8(key);
}

// Without a body key the entry's body is left as the constructor made it.
Sample make(Kind kind, const char* titleKey, const char* bodyKey = "") {
    const QString t = text(titleKey);
    const QString b = text(bodyKey);
    Sample s{Entry(kind, samples::title(kind, t)), t, b};
    if (!b.isEmpty()) s.entry.body = L(b);
    return s;
}

// An empty date or project is stored as given, which is how the demo's last two tasks come to have
// neither.
Sample task(const char* titleKey, const QString& date, const QString& project, bool main,
            bool done) {
    Sample s = make(Kind::task, titleKey);
    s.entry.set(QStringLiteral("date"), date);
    s.entry.set(QStringLiteral("project"), project);
    if (main) s.entry.setMain(true);
    if (done) s.entry.setDone(true);
    return s;
}

} // namespace

namespace samples {

// Goals are also passed through clean(), as in Model::newGoal(), so a sample goal's title has the
// form of an entered one.
QString title(Kind kind, const QString& key) {
    const QString looked = L(key);
    return kind == Kind::goal ? clean(looked) : looked;
}

QList<Sample> demo(const Entry& day, const QString& today) {
    const QString dayText = text("В шесть закрыть ноутбук и испечь яблочный пирог с Тимшей.");
    Sample example{day, QString(), dayText};
    example.entry.body = L(dayText);
    // Minutes since midnight, as minutesLeft() reads them: 1080 / 60 = 18:00, the six o'clock of
    // the day's text.
    example.entry.set(QStringLiteral("stop"), QStringLiteral("1080"));

    // The product's own name is no word to translate; only its description is.
    const QString releaseText = text("Собрать первый выпуск");
    Sample release{Entry(Kind::project, QStringLiteral("Ombrina Day")), QString(), releaseText};
    release.entry.body = L(releaseText);

    const Sample family = make(Kind::project, "Семья", "Оставлять время друг для друга");
    const QString releaseID = release.entry.uid();
    const QString familyID = family.entry.uid();

    return {
        example,
        release,
        family,
        task("Купить яблоки по дороге домой", today, familyID, true, false),
        task("Отправить макет Юне", today, releaseID, true, true),
        task("Согласовать выпуск с редактором", today, releaseID, true, true),
        [&] {
            // Open, not main and estimated at 45 minutes, so suggestion() can pick it: at 17:15
            // exactly 45 minutes remain and it still fits, at 17:16 only 44 remain and it does
            // not.
            Sample s = task("Разобрать правки к тексту", today, releaseID, false, false);
            s.entry.set(QStringLiteral("minutes"), QStringLiteral("45"));
            return s;
        }(),
        task("Позвонить в мастерскую", QString(), QString(), false, false),
        task("Идея для обложки", QString(), QString(), false, false),
    };
}

// The season and week arguments become the goals' dates unchanged, so they need the form goalKey()
// gives; seasonFull() compares such dates for equality.
QList<Sample> practice(const QString& season, const QString& week, const QString& tomorrow) {
    Sample dinners = make(Kind::goal, "Четыре семейных ужина");
    dinners.entry.set(QStringLiteral("period"), Kind(Kind::season).rawValue());
    dinners.entry.set(QStringLiteral("date"), season);
    dinners.entry.set(QStringLiteral("target"), QStringLiteral("4"));
    dinners.entry.set(QStringLiteral("value"), QStringLiteral("1"));

    Sample kitchen = make(Kind::project, "Семейная кухня");
    // First link of a chain: the project points to the dinners goal, and the menu task below
    // points to this project.
    kitchen.entry.set(QStringLiteral("goal"), dinners.entry.uid());

    const Sample pie =
        make(Kind::note, "Яблочный пирог бабушки", "Яблоки, корица, мука и немного терпения.");

    Sample picnic = make(Kind::note, "Летний пикник");
    picnic.entry.setArchived(true);

    Sample menu = make(Kind::task, "Составить меню");
    menu.entry.set(QStringLiteral("moves"), QStringLiteral("2"));
    menu.entry.set(QStringLiteral("date"), tomorrow);
    menu.entry.set(QStringLiteral("project"), kitchen.entry.uid());
    menu.entry.set(QStringLiteral("person"), L("Семья"));

    Sample recipe = make(Kind::goal, "Выбрать рецепт к пятнице");
    recipe.entry.set(QStringLiteral("period"), Kind(Kind::week).rawValue());
    recipe.entry.set(QStringLiteral("date"), week);

    return {dinners, kitchen, pie, picnic, menu, recipe};
}

} // namespace samples
