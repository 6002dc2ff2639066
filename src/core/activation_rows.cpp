#include "activation_rows.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>

#include "cycle.h"
#include "cycle_steps.h"
#include "ini_file.h"

namespace tickmind {
namespace {

constexpr double Never = std::numeric_limits<double>::infinity();
// The next reference after a row, as the row loop has always taken it.
constexpr double PastRow = 1e-7;
// Rows of one window besides one or two per live task: eight per task, so that looking at every
// live task costs little per row, within bounds that keep the window's buffers in the caches
// (16,384 rows measured faster than 32,768 or 65,536 on 10,000 tasks).
constexpr std::size_t MinWindowRows = 1u << 12, MaxWindowRows = 1u << 14;

bool TypeSelected(const std::string& type, const std::vector<std::string>& types) {
    if (types.empty()) return true;
    return std::any_of(types.begin(), types.end(),
                       [&](const std::string& t) { return EqualsNoCase(t, type); });
}

} // namespace

struct ActivationRows::Cursor {
    // How the next row follows from this one. Recompute runs the whole next-activation computation
    // per row: the weekend rule and the odd cases, whose rows depend on the reference in ways
    // that one step does not give.
    enum class Kind : std::uint8_t { Recompute, Fixed, Months, Years, MonthDays, Weekdays, Done };

    TDateTime next = Never; // the row to give next
    TDateTime last = 0;     // no row after this: the period's end, or Stop when it comes first
    double step = 0;        // fixed steps: N times the unit; weekdays: N weeks
    double rate = 0;        // rows a day at most, to size the windows
    Kind kind = Kind::Recompute;
    bool counted = false;
    bool finalRow = false; // recompute: next is the last row (a single task)
    bool hasPrevious = false;
    std::uint8_t heads = 0;
    std::int32_t n = 0, dayCode = 0;
    std::uint32_t index = 0;
    TDateTime previous = 0;
    std::array<TDateTime, 7> head{}; // weekdays: the next time of each chosen weekday
    std::unique_ptr<TTask> copy;     // recompute: the working copy whose reference moves on
};

ActivationRows::ActivationRows(const TaskList& tasks, TDateTime from, TDateTime to,
                               const std::vector<std::string>& types, const Clock& clock)
    : m_tasks(tasks), m_from(from), m_to(to), m_clock(clock) {
    m_cursors.reserve(tasks.Size());
    std::uint32_t index = 0;
    for (auto it = tasks.begin(); it != tasks.end(); ++it, ++index) {
        if (!*it) continue;
        const TTask& task = **it;
        if (task.ID < 0 || task.Ended || task.Removed || !TypeSelected(task.Type, types)) continue;
        Cursor c;
        c.index = index;
        c.last = task.Stop > 0 && task.Stop < to ? task.Stop : to;
        Start(c);
        if (c.kind != Cursor::Kind::Done) m_cursors.push_back(std::move(c));
    }
}

ActivationRows::~ActivationRows() = default;

// The first row comes from the full computation at the period's start, exactly as every row
// did before; a task whose cycle is a plain sequence then steps along it.
void ActivationRows::Start(Cursor& c) {
    const TTask& task = m_tasks[c.index];
    c.copy = std::make_unique<TTask>(task);
    SetReferenceTime(*c.copy, m_from);
    Recompute(c);
    if (c.kind == Cursor::Kind::Done) return;
    if (task.CycleMode == 0 || !IsCycleInRange(task) || !IsValidDateTime(task.Start)) return;
    const double spans[6] = {OneMinute, OneHour, 1, 7, 28, 365};
    if (task.CycleMode == 1)
        c.rate = 1 / (spans[task.Cycle_1] * task.Cycle_2);
    else if (task.CycleMode == 2)
        c.rate = 1 / (28.0 * task.Cycle_2);
    else
        c.rate = std::popcount(static_cast<unsigned>(task.Cycle_1)) / (7.0 * task.Cycle_2);
    const bool plain = task.CycleMode == 3 ? task.Cycle_1 != 0 : task.NoWeekend != 1;
    // A weekend shift adds at most one row per cycle.
    if (!plain) c.rate *= 2;
    if (plain && c.next < LastDay9999) ToStepping(c);
}

// Sets up the stepping state from the row in c.next.
void ActivationRows::ToStepping(Cursor& c) {
    const TTask& task = m_tasks[c.index];
    c.n = task.Cycle_2;
    c.dayCode = task.Cycle_1;
    if (task.CycleMode == 1 && task.Cycle_1 <= UnitWeek) {
        c.kind = Cursor::Kind::Fixed;
        c.step = FixedCycleStep(task.Cycle_1, task.Cycle_2);
    } else if (task.CycleMode == 1) {
        c.kind = task.Cycle_1 == UnitMonth ? Cursor::Kind::Months : Cursor::Kind::Years;
    } else if (task.CycleMode == 2) {
        c.kind = Cursor::Kind::MonthDays;
    } else {
        c.kind = Cursor::Kind::Weekdays;
        c.step = task.Cycle_2 * 7;
        const int w = DayOfWeek(task.Start);
        // Just below the row: every chosen weekday's first time from there is the same as from the
        // reference that found the row, since none of them fell between the two.
        const TDateTime ref = std::nextafter(c.next, -Never);
        c.heads = 0;
        for (int i = 0; i < 7; ++i)
            if (task.Cycle_1 & (1 << i))
                c.head[c.heads++] = StepFixedWhile(task.Start + (i + 1 - w), c.step, ref, task.Start);
    }
    c.copy.reset();
}

// The next row by the whole computation from a moving reference, with the row loop's rules:
// stop past the period, at an activation that does not move on, or once the copy has ended.
void ActivationRows::Recompute(Cursor& c) {
    const TTask& task = m_tasks[c.index];
    if (c.finalRow) {
        c.kind = Cursor::Kind::Done;
        return;
    }
    for (;;) {
        // "Don't remind when overtime" counts where the period starts, as when a task is loaded;
        // each later row follows an activation that fired on time.
        const Overtime overtime = c.hasPrevious ? Overtime::Ignored : Overtime::EndsTask;
        const TDateTime a = RecomputeActivation(*c.copy, m_clock, overtime);
        if (a > m_to || (c.hasPrevious && !(a > c.previous))) {
            c.kind = Cursor::Kind::Done;
            return;
        }
        const bool row = !c.copy->Ended && a >= m_from && (task.Stop <= 0 || a <= task.Stop);
        const bool endsHere = task.CycleMode == 0 || c.copy->Ended;
        c.previous = a;
        c.hasPrevious = true;
        SetReferenceTime(*c.copy, a + PastRow);
        if (row) {
            c.next = a;
            c.finalRow = endsHere;
            return;
        }
        if (endsHere) {
            c.kind = Cursor::Kind::Done;
            return;
        }
    }
}

// Moves a cursor past the row in c.next.
void ActivationRows::Advance(Cursor& c) {
    TDateTime a = 0;
    switch (c.kind) {
    case Cursor::Kind::Fixed:
        a = c.next + c.step;
        break;
    case Cursor::Kind::Months:
        a = NextMonthStep(c.next, c.n);
        break;
    case Cursor::Kind::Years:
        a = NextYearStep(c.next, c.n);
        break;
    case Cursor::Kind::MonthDays:
        a = NextMonthDayStep(c.next, c.dayCode, c.n);
        break;
    case Cursor::Kind::Weekdays: {
        a = Never;
        for (int i = 0; i < c.heads; ++i) {
            if (c.head[i] == c.next) c.head[i] = c.head[i] + c.step;
            a = std::min(a, c.head[i]);
        }
        break;
    }
    case Cursor::Kind::Recompute:
        Recompute(c);
        return;
    case Cursor::Kind::Done:
        return;
    }
    if (a > c.last) {
        c.kind = Cursor::Kind::Done;
    } else if (a >= LastDay9999) {
        // The calendar's last day bounds the computation's reference: from here on take it whole.
        c.copy = std::make_unique<TTask>(m_tasks[c.index]);
        SetReferenceTime(*c.copy, c.next + PastRow);
        c.previous = c.next;
        c.hasPrevious = true;
        c.kind = Cursor::Kind::Recompute;
        Recompute(c);
    } else {
        c.next = a;
    }
}

inline void ActivationRows::Emit(Cursor& c) {
    m_window.push_back({c.next, c.index});
    if (!c.counted) c.counted = true, ++m_taskCount;
}

bool ActivationRows::NextBatch(std::span<const ActivationRow>& rows) {
    rows = {};
    if (m_cursors.empty()) return false;
    TDateTime lo = Never;
    double rate = 0;
    for (const Cursor& c : m_cursors) {
        lo = std::min(lo, c.next);
        rate += c.rate;
    }
    const double windowRows =
        static_cast<double>(std::clamp(8 * m_cursors.size(), MinWindowRows, MaxWindowRows));
    TDateTime hi = rate > 0 ? lo + windowRows / rate : Never;
    if (!(hi > lo)) hi = std::nextafter(lo, Never);

    m_window.clear();
    // Room for the window's rows at once rather than by growing: each live task adds one or two
    // rows to those its rate gives.
    const double expected = rate * (std::min(hi, m_to) - lo) + 2.0 * static_cast<double>(m_cursors.size());
    m_window.reserve(static_cast<std::size_t>(
        std::min(expected, 4 * windowRows + 2.0 * static_cast<double>(m_cursors.size()))));
    bool ordered = true;
    TDateTime top = lo;
    std::size_t live = 0;
    for (Cursor& c : m_cursors) {
        while (c.kind != Cursor::Kind::Done && c.next < hi) {
            ordered = ordered && c.next >= top;
            top = std::max(top, c.next);
            Emit(c);
            if (c.kind == Cursor::Kind::Fixed) {
                const TDateTime a = c.next + c.step;
                if (a < LastDay9999 && a <= c.last) {
                    c.next = a;
                    continue;
                }
            }
            Advance(c);
        }
        if (c.kind != Cursor::Kind::Done) {
            if (&m_cursors[live] != &c) m_cursors[live] = std::move(c);
            ++live;
        }
    }
    m_cursors.resize(live);
    m_rowCount += m_window.size();
    if (ordered || m_window.size() < 2) {
        rows = m_window;
        return true;
    }
    SortWindow(lo, top);
    rows = std::span<const ActivationRow>(m_sorted.data(), m_window.size());
    return true;
}

// Rows were gathered task by task in list order and each task's rows rise, so ordering by time,
// then list position, is the order wanted. A radix sort on the place of each row within the
// window's span (32 bits) does nearly all of it, in three passes of 11 bits, or two of 16 for a
// window of 32,768 rows or more, where the larger count tables cost less than a pass; rows whose
// places tie are put in order among themselves.
void ActivationRows::SortWindow(TDateTime lo, TDateTime top) {
    if (m_window.size() >= (1u << 15))
        RadixSortWindow<16, 2>(lo, top);
    else
        RadixSortWindow<11, 3>(lo, top);
}

// The digits' sizes are fixed at compile time, so the counting loops unroll.
template <int Bits, int Passes> void ActivationRows::RadixSortWindow(TDateTime lo, TDateTime top) {
    static_assert(Bits * Passes >= 32);
    constexpr std::uint32_t Digit = (1u << Bits) - 1;
    const std::size_t count = m_window.size();
    const double scale = 4294967295.0 / (top - lo);
    if (m_keys.size() < 2 * count) m_keys.resize(2 * count);
    if (m_sorted.size() < count) m_sorted.resize(count);
    std::uint64_t* keys = m_keys.data();
    std::uint64_t* other = keys + count;
    m_counts.assign(std::size_t{Passes} << Bits, 0);
    std::uint32_t* histogram = m_counts.data();
    const ActivationRow* in = m_window.data();
    for (std::size_t i = 0; i < count; ++i) {
        const double place = std::clamp((in[i].activation - lo) * scale, 0.0, 4294967295.0);
        const auto key = static_cast<std::uint32_t>(place);
        keys[i] = std::uint64_t{key} << 32 | i;
        for (int pass = 0; pass < Passes; ++pass)
            ++histogram[(std::size_t{static_cast<unsigned>(pass)} << Bits) + (key >> (pass * Bits) & Digit)];
    }
    for (int pass = 0; pass < Passes; ++pass) {
        std::uint32_t* h = histogram + (std::size_t{static_cast<unsigned>(pass)} << Bits);
        std::uint32_t sum = 0;
        for (std::uint32_t d = 0; d <= Digit; ++d) {
            const std::uint32_t n = h[d];
            h[d] = sum;
            sum += n;
        }
        const int shift = 32 + pass * Bits;
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint64_t k = keys[i];
            other[h[(k >> shift) & Digit]++] = k;
        }
        std::swap(keys, other);
    }
    // Rows in place order; rows of one place, rare, are put in order among themselves after.
    ActivationRow* out = m_sorted.data();
    bool ties = false;
    for (std::size_t i = 0; i < count; ++i) {
        out[i] = in[static_cast<std::uint32_t>(keys[i])];
        ties = ties || (i > 0 && keys[i] >> 32 == keys[i - 1] >> 32);
    }
    if (!ties) return;
    auto earlier = [](const ActivationRow& x, const ActivationRow& y) {
        return x.activation < y.activation || (x.activation == y.activation && x.task < y.task);
    };
    // A smaller place means an earlier time: only rows of one place can be out of order.
    for (std::size_t begin = 0; begin < count;) {
        std::size_t end = begin + 1;
        while (end < count && keys[end] >> 32 == keys[begin] >> 32)
            ++end;
        if (end - begin > 1) std::sort(out + begin, out + end, earlier);
        begin = end;
    }
}

} // namespace tickmind
