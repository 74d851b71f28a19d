// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// How long some work takes, measured so that a busy machine does not change the answer:
// in the processor time of the thread that does it (the time it spends waiting for a
// processor while other programs run does not count), as the least of several runs (an
// interruption only ever adds time).
//
// To tell work that grows with its input from work that grows faster, compare two sizes
// instead of setting a limit in milliseconds, which a slower machine or build may need:
//
//   const auto small = leastCpuTime([&] { convert(text); });
//   const auto big = leastCpuTime([&] { convert(text4); });   // four times as long
//   QVERIFY(double(big.count()) / small.count() < 8);        // linear: 4, quadratic: 16

#include <QtGlobal>
#include <chrono>

// The processor time the calling thread has used so far.
std::chrono::nanoseconds threadCpuTime();

// Like QElapsedTimer, in the calling thread's processor time: for a limit on how long some
// work may take that a busy machine does not break.
class CpuTimer
{
public:
    void start() { m_start = threadCpuTime(); }
    // Milliseconds of processor time since start().
    qint64 elapsed() const
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(threadCpuTime() - m_start)
            .count();
    }

private:
    std::chrono::nanoseconds m_start{};
};

// The least processor time that one call of work took, over `runs` calls.
template <class Work> std::chrono::nanoseconds leastCpuTime(Work work, int runs = 7)
{
    std::chrono::nanoseconds least = std::chrono::nanoseconds::max();
    for (int i = 0; i < runs; ++i) {
        const std::chrono::nanoseconds start = threadCpuTime();
        work();
        const std::chrono::nanoseconds took = threadCpuTime() - start;
        if (took < least)
            least = took;
    }
    return least;
}
