#pragma once
// The seventeen lessons of the tutorial: one part of the program each, told through a day of
// the sample person, with a question, two answers and a line to try in the practice run.

#include "model/Page.h"

#include <QList>
#include <QString>

#include <optional>

struct Lesson {
    /// An answer button and the feedback shown once it is chosen.
    struct Choice {
        QString label;
        QString result;
        friend bool operator==(const Choice&, const Choice&) = default;
    };

    /// Stable key, the same in both languages: the stored "lesson" and the practice's lesson.
    QString id;
    /// The page the lesson is about: the practice opens it, the strip compares against it.
    Page page;
    /// The symbol drawn before the name in the topic list.
    QString symbol;
    QString name;
    QString title;
    QString reason;
    QString action;
    QString detail;
    QString question;
    /// Always two.
    QList<Choice> choices;
    QString practice;

    /// The lessons in the interface language, in their fixed order. Each language's table is
    /// built once, at its first read, and kept for the life of the process.
    static const QList<Lesson>& all();
    /// The position in `all()` of the first lesson with that id; none when no lesson has it.
    static std::optional<qsizetype> indexOf(const QString& id);
    /// The first lesson of `all()` with that id, or null.
    static const Lesson* find(const QString& id);

    friend bool operator==(const Lesson&, const Lesson&) = default;

  private:
    /// The seventeen lessons with their texts looked up in the language of the moment.
    static QList<Lesson> make();
    static const QList<Lesson>& russian();
    static const QList<Lesson>& english();
};
