// Search over a scanned 100k vault against a plain substring test over the same folded texts.
#include "support/BenchReport.h"
#include "support/BenchVault.h"

#include "storage/Disk.h"
#include "storage/Text.h"

#include <benchmark/benchmark.h>

namespace {
constexpr int kRecords = 100000;
constexpr qsizetype kLimit = 100; // the search's own limit

const Snapshot& snapshot() {
    static const Snapshot scanned = Disk(bench::vault(kRecords).root).scan();
    return scanned;
}

const QString& word(const benchmark::State& state) {
    return state.range(0) == 0 ? bench::kRareWord : bench::kCommonWord;
}

void BM_Search(benchmark::State& state) {
    const Snapshot& rows = snapshot();
    qsizetype found = 0;
    for (auto _ : state) {
        found = rows.search(word(state)).size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = double(found);
}

void BM_Substring(benchmark::State& state) {
    // The same folded texts in the same order, in a plain list.
    QList<QByteArray> texts;
    for (const Entry& entry : snapshot().rows)
        texts.append(entry.index);
    // The needle in both forms a text may be kept in; a packed text is searched past its mark.
    const FoldedNeedle needle(foldedUtf8(word(state)));
    const QByteArray& utf8 = needle.utf8;
    const QByteArray& packed = needle.packed;
    qsizetype found = 0;
    for (auto _ : state) {
        QList<qsizetype> hits;
        for (qsizetype i = 0; i < texts.size() && hits.size() < kLimit; ++i) {
            const QByteArray& text = texts[i];
            const bool hit =
                text.startsWith(kPackedMark)
                    ? needle.packable && QByteArrayView(text).sliced(1).contains(packed)
                    : text.contains(utf8);
            if (hit) hits.append(i);
        }
        found = hits.size();
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["found"] = double(found);
}

// 0: the rare word, 1: the common one.
BENCHMARK(BM_Search)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_Substring)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

const bench::Summary summary{
    {"search 100k, rare word vs substring scan", "BM_Search/0/real_time",
     "BM_Substring/0/real_time", 1.5},
    {"search 100k, common word vs substring scan", "BM_Search/1/real_time",
     "BM_Substring/1/real_time", 1.5},
};
} // namespace
