// The interface language and the text lookup: Russian in the code, English from the table.
#include "design/AppLanguage.h"

#include "design/L.h"

#include <QCoreApplication>
#include <QFile>
#include <QSettings>
#include <QStringList>
#include <QThread>

// The table lives in the core library's resources; a static library needs them pulled in.
static void initLanguageResources() {
    // Q_INIT_RESOURCE must not be expanded inside a namespace, which is why this wrapper stands
    // outside the unnamed one.
    Q_INIT_RESOURCE(core);
}

namespace {

const QString kLanguageKey = QStringLiteral("interfaceLanguage");

// Also false when no application object exists, so english() then reads the stored setting.
bool onMainThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

/// Reads one quoted string starting at `i` (on the opening quote); advances past the closing one.
std::optional<QString> quoted(const QString& text, qsizetype& i) {
    // nullopt means malformed input; an empty pair of quotes gives an empty string instead.
    if (i >= text.size() || text[i] != u'"') return std::nullopt;
    QString out;
    for (++i; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'"') {
            ++i;
            return out;
        }
        if (c != u'\\') {
            out += c;
            continue;
        }
        if (++i >= text.size()) return std::nullopt;
        switch (text[i].unicode()) {
        case u'n':
            out += u'\n';
            break;
        case u't':
            out += u'\t';
            break;
        case u'r':
            out += u'\r';
            break;
        case u'"':
            out += u'"';
            break;
        case u'\\':
            out += u'\\';
            break;
        case u'U':
        case u'u': {
            bool ok = false;
            const uint code = text.mid(i + 1, 4).toUInt(&ok, 16);
            if (!ok || i + 4 >= text.size()) return std::nullopt;
            out += QChar(char16_t(code));
            i += 4;
            break;
        }
        default:
            // An unknown escape keeps its character and drops the backslash.
            out += text[i];
            break;
        }
    }
    return std::nullopt;
}

/// Skips blanks and comments; false on an unterminated block comment.
bool skipSpace(const QString& text, qsizetype& i) {
    while (i < text.size()) {
        if (text[i].isSpace()) {
            ++i;
        } else if (text.mid(i, 2) == u"/*") {
            // The search starts after the opening mark, so its star can't also serve as the
            // closing one.
            const qsizetype end = text.indexOf(u"*/", i + 2);
            if (end < 0) return false;
            i = end + 2;
        } else if (text.mid(i, 2) == u"//") {
            const qsizetype end = text.indexOf(u'\n', i);
            i = end < 0 ? text.size() : end + 1;
        } else {
            return true;
        }
    }
    return true;
}

QString fill(const QString& format, std::initializer_list<QString> args) {
    QString out;
    out.reserve(format.size());
    // One pass over the format, so a %@ inside an inserted argument is left alone. "%@ из %@" with
    // 1 and 3 gives "1 из 3"; surplus arguments are dropped, and a %@ without an argument stays as
    // written.
    auto next = args.begin();
    for (qsizetype i = 0; i < format.size(); ++i) {
        if (format[i] == u'%' && i + 1 < format.size()) {
            const QChar c = format[i + 1];
            if (c == u'@' && next != args.end()) {
                out += *next++;
                ++i;
                continue;
            }
            if (c == u'%') {
                out += u'%';
                ++i;
                continue;
            }
        }
        out += format[i];
    }
    return out;
}

} // namespace

AppLanguage::AppLanguage() {
    // Anything stored other than "en", including nothing at all, means Russian.
    m_code = QSettings().value(kLanguageKey).toString() == u"en" ? QStringLiteral("en")
                                                                 : QStringLiteral("ru");
}

AppLanguage& AppLanguage::shared() {
    static AppLanguage* instance = new AppLanguage;
    return *instance;
}

void AppLanguage::setCode(const QString& code) {
    if (code == m_code) return;
    // Set before the signal, so slots that look up texts on the main thread already get the new
    // language.
    m_code = code;
    emit codeChanged(m_code);
    QSettings settings;
    settings.setValue(kLanguageKey, m_code);
    settings.setValue(QStringLiteral("AppleLanguages"), QStringList{m_code});
}

bool AppLanguage::english() {
    // m_code has no lock and belongs to the main thread; other threads read the stored setting
    // instead.
    if (onMainThread()) return shared().code() == u"en";
    return QSettings().value(kLanguageKey).toString() == u"en";
}

QString AppLanguage::locale() {
    return english() ? QStringLiteral("en_US") : QStringLiteral("ru_RU");
}

// Built on first use and kept. A file that can't be opened or parsed gives an empty table, so
// lookups fall back to the Russian key.
const QHash<QString, QString>& AppLanguage::translations() {
    static const QHash<QString, QString> table = [] {
        initLanguageResources();
        QFile file(QStringLiteral(":/en.lproj/Localizable.strings"));
        if (!file.open(QIODevice::ReadOnly)) return QHash<QString, QString>{};
        return parseStrings(file.readAll()).value_or(QHash<QString, QString>{});
    }();
    return table;
}

// All or nothing: one malformed "key" = "value"; entry rejects the whole text, while blank input
// gives an empty table. For a repeated key the last value wins.
std::optional<QHash<QString, QString>> AppLanguage::parseStrings(const QByteArray& data) {
    const QString text = QString::fromUtf8(data);
    QHash<QString, QString> table;
    qsizetype i = 0;
    while (true) {
        if (!skipSpace(text, i)) return std::nullopt;
        if (i >= text.size()) return table;
        const auto key = quoted(text, i);
        if (!key || !skipSpace(text, i) || i >= text.size() || text[i] != u'=') return std::nullopt;
        ++i;
        if (!skipSpace(text, i)) return std::nullopt;
        const auto value = quoted(text, i);
        if (!value || !skipSpace(text, i) || i >= text.size() || text[i] != u';')
            return std::nullopt;
        ++i;
        table.insert(*key, *value);
    }
}

QString lookupText(const QString& key, std::initializer_list<QString> args) {
    // The key is itself the Russian text, so it serves as the result in Russian and for entries
    // without a translation.
    QString text = key;
    if (AppLanguage::english()) {
        const auto& table = AppLanguage::translations();
        const auto it = table.constFind(key);
        if (it != table.constEnd()) text = *it;
    }
    // Without arguments the text skips fill(), so a doubled percent sign stays doubled.
    if (args.size() == 0) return text;
    return fill(text, args);
}
