// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT
// Cost of one pick in the band-entry engine and of the number text, without any window.
#include "core/band_display.h"
#include "core/band_entry.h"
#include "core/number_text.h"
#include "core/palette.h"

#include <benchmark/benchmark.h>

#include <array>
#include <string>

namespace {

// Keeps what the engine writes, as a window would, at the least possible cost.
class NullDisplay : public tq::BandDisplay {
public:
    tq::Mode mode() const override { return mode_; }
    tq::Rgb paletteColour(int index) const override { return tq::paletteEntry(index).background; }
    void setBodyColour(tq::Rgb colour) override { body_ = colour; }
    void setBandColour(int slot, tq::Rgb colour) override { bands_[static_cast<std::size_t>(slot)] = colour; }
    void setSlot3Visible(bool visible) override { slot3_ = visible; }
    void setValueText(const std::string& text) override { value_ = text; }
    void setToleranceText(const std::string& text) override { tolerance_ = text; }

    tq::Mode mode_ = tq::Mode::FourBand;

private:
    tq::Rgb body_ = 0;
    std::array<tq::Rgb, 5> bands_{};
    bool slot3_ = false;
    std::string value_;
    std::string tolerance_;
};

// A whole resistor per iteration; the figure is reported per pick.
void fullResistor(benchmark::State& state, tq::Mode mode, std::array<int, 5> picks, int count)
{
    NullDisplay display;
    display.mode_ = mode;
    tq::BandEntry entry(display);
    entry.RR();
    for (auto _ : state) {
        for (int i = 0; i < count; ++i)
            entry.RX(picks[static_cast<std::size_t>(i)]);
        benchmark::DoNotOptimize(entry.RingValue);
    }
    state.SetItemsProcessed(state.iterations() * count);
    // Seconds per pick, printed with an SI prefix ("120n" is 120 ns).
    state.counters["per_pick"] = benchmark::Counter(
        static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_RX_FourBand(benchmark::State& state) { fullResistor(state, tq::Mode::FourBand, {4, 7, 2, 11, 0}, 4); }
void BM_RX_FiveBand(benchmark::State& state) { fullResistor(state, tq::Mode::FiveBand, {4, 7, 0, 1, 1}, 5); }

void BM_NumberText(benchmark::State& state)
{
    const std::array<double, 4> values{0.47, 4.7, 470.0, 47.5};
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tq::numberText(values[i++ & 3]));
    }
}

void BM_ValueText(benchmark::State& state)
{
    const std::array<double, 4> values{0.47, 4700.0, 999e9, 1e6};
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tq::valueText(values[i++ & 3]));
    }
}

}  // namespace

BENCHMARK(BM_RX_FourBand);
BENCHMARK(BM_RX_FiveBand);
BENCHMARK(BM_NumberText);
BENCHMARK(BM_ValueText);

BENCHMARK_MAIN();
