#include "formstream.h"

EFormError::EFormError(int line, const QString &message)
    : std::runtime_error(message.toStdString()), m_line(line)
{
}

// Not yet written: the reader and writer of layouts.
void ReadForm(const QString &, QWidget *) { throw EFormError(0, QStringLiteral("not yet")); }
QString WriteForm(const QWidget *) { return QString(); }
