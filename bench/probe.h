// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// What the start-up programs share: a filter that notes when the main window has been
// painted for the first time, and the process's peak resident memory.
//
// The filter lets the window's first paint event pass and arms a zero timer; that timer
// fires once control is back in the event loop, when the whole widget tree has been
// painted and flushed. Then it prints CLOCK_MONOTONIC in nanoseconds and the window's
// client size, and ends the event loop. The driver takes the same clock just before it
// starts the process and subtracts. Where PLUS_PROBE_SMAPS names a file, the process's
// memory map with each mapping's resident size (/proc/self/smaps) is copied there at that
// moment, for the driver's breakdown of the memory.

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <ctime>

class FirstPaintProbe : public QObject
{
public:
    explicit FirstPaintProbe(QWidget *window) : QObject(window), m_window(window)
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (watched == m_window && e->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            QTimer::singleShot(0, this, [this] { report(); });
        }
        return false;
    }

private:
    static void copyFile(const QString &from, const QString &to)
    {
        QFile in(from);
        QFile out(to);
        if (in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly))
            out.write(in.readAll());
    }

    void report()
    {
        timespec ts{};
        clock_gettime(CLOCK_MONOTONIC, &ts);
        const long long ns = static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
        // The processor time the process has used by then, all its threads: a figure that
        // a busy machine stretches less than the time on the clock.
        timespec cpu{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
        const long long cpuNs = static_cast<long long>(cpu.tv_sec) * 1000000000LL + cpu.tv_nsec;
        std::printf("firstpaint_ns=%lld\nfirstpaint_cpu_ns=%lld\nclient=%dx%d\n", ns, cpuNs,
                    m_window->width(), m_window->height());
        std::fflush(stdout);
        if (qEnvironmentVariableIsSet("PLUS_PROBE_SMAPS"))
            copyFile(QStringLiteral("/proc/self/smaps"), qEnvironmentVariable("PLUS_PROBE_SMAPS"));
        QCoreApplication::exit(0);
    }

    QWidget *m_window;
    bool m_seen = false;
};

// Prints VmHWM, the peak resident set in kB, from /proc/self/status.
inline void printPeakMemory()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) {
            std::printf("vmhwm_kb=%lld\n", line.mid(6).trimmed().split(' ').first().toLongLong());
            std::fflush(stdout);
        }
    }
}
