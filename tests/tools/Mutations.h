#pragma once
// Damaged copies of an input for the readers' robustness tests: cut short, lines dropped
// and doubled, bytes changed at pseudo-random places, and over-long lines. A fixed seed
// gives the same copies on every run.
#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdint>
#include <vector>

namespace mutations {

inline QByteArray ReadFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// True when the whole of bytes was written.
inline bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

class SplitMix {
public:
    explicit SplitMix(std::uint64_t seed) : m_state(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int below(int n) { return n <= 0 ? 0 : static_cast<int>(next() % static_cast<std::uint64_t>(n)); }

private:
    std::uint64_t m_state;
};

// Lines with their line ends, so joining them gives the input back.
inline std::vector<QByteArray> SplitLines(const QByteArray& bytes) {
    std::vector<QByteArray> lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        end = end < 0 ? bytes.size() : end + 1;
        lines.push_back(bytes.mid(start, end - start));
        start = end;
    }
    return lines;
}

inline QByteArray Join(const std::vector<QByteArray>& lines, size_t from = 0, size_t to = SIZE_MAX) {
    QByteArray out;
    for (size_t i = from; i < lines.size() && i < to; ++i) out += lines[i];
    return out;
}

// `count` damaged copies of `original`. `interesting` holds the bytes that matter to the
// format; most changed bytes are taken from it, the others are any byte. A line may also
// be replaced by one of `lines` (known troublemakers of the format).
inline std::vector<QByteArray> Variants(const QByteArray& original, std::uint64_t seed, int count,
                                        const QByteArray& interesting, const std::vector<QByteArray>& lines = {}) {
    std::vector<QByteArray> out;
    const std::vector<QByteArray> split = SplitLines(original);
    const int n = int(split.size());
    SplitMix rng(seed);
    for (int v = 0; v < count; ++v) {
        QByteArray b;
        switch (rng.below(7)) {
        case 0: {  // cut at a line end or inside a line
            const int at = rng.below(n + 1);
            b = Join(split, 0, size_t(at));
            if (at < n && rng.below(2)) b += split[size_t(at)].left(rng.below(int(split[size_t(at)].size()) + 1));
            break;
        }
        case 1: {  // a line dropped or doubled
            std::vector<QByteArray> l = split;
            const int at = rng.below(n);
            if (n > 0 && rng.below(2))
                l.erase(l.begin() + at);
            else if (n > 0)
                l.insert(l.begin() + at, l[size_t(at)]);
            b = Join(l);
            break;
        }
        case 2: {  // a line replaced by a troublemaker
            std::vector<QByteArray> l = split;
            if (!lines.empty() && n > 0) l[size_t(rng.below(n))] = lines[size_t(rng.below(int(lines.size())))] + "\r\n";
            b = Join(l);
            break;
        }
        case 3: {  // a line far longer than any the format has
            std::vector<QByteArray> l = split;
            const int at = rng.below(n + 1);
            const char fill = interesting.isEmpty() ? 'A' : interesting[rng.below(int(interesting.size()))];
            l.insert(l.begin() + at, split.empty() ? QByteArray() : split[size_t(rng.below(n))].trimmed() +
                                                                        QByteArray(100000 + rng.below(100000), fill) + "\r\n");
            b = Join(l);
            break;
        }
        default: {  // a few bytes changed
            b = original;
            const int flips = 1 + rng.below(4);
            for (int k = 0; k < flips && !b.isEmpty(); ++k) {
                const int pos = rng.below(int(b.size()));
                b[pos] = rng.below(3) == 0 || interesting.isEmpty() ? char(rng.below(256))
                                                                   : interesting[rng.below(int(interesting.size()))];
            }
            break;
        }
        }
        out.push_back(b);
    }
    return out;
}

} // namespace mutations
