// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target for the layout reader: any text, decoded as UTF-8, is read onto a fresh
// form. Rejecting it with EFormError is fine; a crash, a leak, a sanitizer report or any
// other exception is a finding.

#include "button.h"
#include "form.h"
#include "formstream.h"
#include "label.h"

#include "UBitPanel.h"

#include <QApplication>
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace
{

// A small form of its own, so that layouts name a root class that exists only here. It
// has a handler and component pointers for the reader to bind.
class TFuzzForm : public TForm
{
    Q_OBJECT
    Q_PROPERTY(TLabel *Label1 READ Label1 WRITE SetLabel1)
    Q_PROPERTY(TButton *Button1 READ Button1 WRITE SetButton1)

public:
    explicit TFuzzForm(QWidget *AOwner) : TForm(AOwner) {}

    TLabel *Label1() const { return m_label1; }
    void SetLabel1(TLabel *label) { m_label1 = label; }
    TButton *Button1() const { return m_button1; }
    void SetButton1(TButton *button) { m_button1 = button; }

public slots:
    void FormCreate(QObject *) {}
    void Button1Click(QObject *) {}

private:
    TLabel *m_label1 = nullptr;
    TButton *m_button1 = nullptr;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Widgets need an application object. It is never destroyed, so that it outlives
    // every widget, and it gets its own argument list so that it cannot take away any of
    // the fuzzer's options.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_formreader";
    static char *argv[] = {name, nullptr};
    static QApplication *app = new QApplication(argc, argv);
    Q_UNUSED(app);
    Plat::registerPlatformClasses();
    TClassRegistry::registerClass<TBitPanel>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    auto form = std::make_unique<TFuzzForm>(nullptr);
    try {
        Plat::readForm(text, form.get());
    } catch (const EFormError &) {
        // A layout that does not load is reported this way; that is all it may do.
    }
    return 0;
}

#include "fuzz_formreader.moc"
