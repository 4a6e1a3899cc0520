// The answers to --help and --version, and the missing-display message.
#include "shell/CommandLine.h"

#include "Version.h"

#include <QCommandLineParser>
#include <QFileInfo>

CommandLine CommandLine::read(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return read(arguments, [](const char* name) { return qgetenv(name); });
}

CommandLine CommandLine::read(const QStringList& arguments,
                              const std::function<QByteArray(const char*)>& env) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Ombrina Day: a personal journal and day planner."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    // Qt's own options (-platform, -style…) are taken by the application object afterwards.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
    parser.parse(arguments);

    CommandLine result;
    // "--help-all" is offered by the parser too; Qt's own options are not listed before the
    // application object exists, so it answers as "--help" does rather than starting a window.
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        result.answer = true;
        // The parser names the program from the application object, which does not exist yet
        // ("<executable_name>"); the usage line names it from the arguments instead.
        const QString name = arguments.isEmpty() ? QStringLiteral("OmbrinaDay")
                                                 : QFileInfo(arguments.first()).fileName();
        const QString text = parser.helpText();
        result.text =
            QStringLiteral("Usage: %1 [options]").arg(name) + text.mid(text.indexOf(u'\n'));
        return result;
    }
    if (parser.isSet(version)) {
        result.answer = true;
        result.text = QStringLiteral("Ombrina Day %1 (build %2)\n")
                          .arg(QStringLiteral(OMBRINA_VERSION), QStringLiteral(OMBRINA_BUILD));
        return result;
    }
    // Without a platform named, Qt would abort on the missing X or Wayland display with a
    // message about a plugin; say what is missing instead.
    const bool platformNamed =
        !env("QT_QPA_PLATFORM").isEmpty() || arguments.contains(QStringLiteral("-platform"));
    if (!platformNamed && env("DISPLAY").isEmpty() && env("WAYLAND_DISPLAY").isEmpty()) {
        result.answer = true;
        result.error = true;
        result.text = QStringLiteral(
            "Ombrina Day needs a graphical display: neither DISPLAY nor WAYLAND_DISPLAY is "
            "set. Start it from a desktop session.\n");
    }
    return result;
}
