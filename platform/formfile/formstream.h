// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Storage of a window's layout as a plain-text form file.
//
// The syntax, one item a line, blanks at either end ignored, two spaces of indentation per
// level when written:
//
//   # a comment, up to the end of the line (a "#" inside a text is part of the text)
//   TfrmAdd frmAdd {          a component: its class name, its name, an opening brace
//     Caption = "Plussieren"  a property: name = value
//     Font.Name = "Sans"      a part of a compound property: a font's Name or Height,
//     Font.Height = -12       the height negative, the character height in pixels
//     TLabel Label1 {         a component owned by the root, placed in its enclosing one
//       Left = 24
//     }                       the end of a component
//   }
//
// Values: a decimal integer with an optional "-"; True or False; a text in double quotes
// in which \" \\ \n \t stand for a quote, a backslash, a line break and a tab, and
// \uXXXX for the UTF-16 unit with that four-digit hex code; an identifier, which names an
// enumeration value or, for an event, the handler method of the root form. Names are
// ASCII letters, digits and "_". Components nest at most 32 levels deep, the root included.
//
// The writer puts each component's published properties (those the T-classes declare and
// store) in declaration order, inherited ones first, and the events after all other
// properties, only those bound, so that loading applies values before any handler is
// bound. A font is written only for the root and for controls given a font of their own.
// Components come in the order they were created, each after the properties of the
// component (or root) it is placed in and inside its block. The reader creates components
// by class name, sets their owner (the root) and parent (the enclosing component) before
// applying properties in file order, and binds events by name to methods of the root.

#include <QString>
#include <QWidget>
#include <stdexcept>

// A layout that cannot be read or written. The message says, in German, what is wrong
// and where; the kind says it for a program (a test, say), whatever the wording.
class EFormError : public std::runtime_error
{
public:
    enum class Kind {
        Unreadable,       // the layout's file or resource cannot be read
        NoForm,           // there is no form to load the layout into
        NoComponent,      // the layout holds no component at all
        RootFirst,        // something before the root component
        WrongRoot,        // the root component is of another class than the form
        Unclosed,         // a component's "}" is missing
        StrayClose,       // a "}" with no component open
        AfterEnd,         // text after the root component's end
        UnexpectedText,   // text that is no line of the syntax
        BadName,          // a component's name or class is no name
        TooDeep,          // components nested too deep
        DuplicateName,    // two components of one name
        UnknownClass,     // a class no layout may create
        FieldMismatch,    // the form's field of that name cannot hold the component
        UnknownProperty,  // no published property of that name
        MissingValue,     // a property without a value
        BadValue,         // a value of the wrong type, or one the property refuses
        NumberOutOfRange, // a number beyond the 32-bit range
        BadNumber,        // digits run into letters
        BadEscape,        // an unknown escape sequence in a text
        UnterminatedText, // a text without its closing quote
        UnknownMethod,    // an event names no method of the form
        UnstorableType,   // a property of a type a layout cannot hold
        ForeignHandler,   // an event bound to a method of another object than the form
        UnnamedHandler,   // an event that code bound directly, which has no name to store
    };

    EFormError(Kind kind, int line, const QString &message);
    Kind kind() const { return m_kind; }
    int line() const { return m_line; }
    QString message() const { return QString::fromUtf8(what()); }

private:
    Kind m_kind;
    int m_line;
};

// The classes a layout may create, by class name.
class TClassRegistry
{
public:
    using Factory = QWidget *(*)(QWidget *owner);
    static void registerClass(const QByteArray &className, Factory factory);
    template <class T> static void registerClass()
    {
        registerClass(T::staticMetaObject.className(),
                      [](QWidget *owner) -> QWidget * { return new T(owner); });
    }
    // Null when the class is not registered.
    static QWidget *create(const QByteArray &className, QWidget *owner);
};

namespace Plat
{

// Applies a layout to root, whose class must be the layout's root class, and creates the
// components it holds. When the root has a writable property named like a component and
// typed as a pointer to it, that property is set to the component. Raises EFormError,
// naming the line, for anything that does not load. From the first layout read on, the
// font the layouts are designed in ("MS Sans Serif") stands for DejaVu Sans wherever the
// program asks for it.
void readForm(const QString &text, QWidget *root);

// The layout of root and of the components it owns. Raises EFormError (line 0) for what a
// layout cannot hold: a published property of another type than int, bool, QString, an
// enumeration, QFont or TNotifyEvent, or an event bound to an object other than root.
QString writeForm(const QWidget *root);

} // namespace Plat
