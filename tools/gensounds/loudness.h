// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Loudness as ITU-R BS.1770 measures it: K-weighting (a high shelf for the
// head and a high-pass for the ear's dull bass), mean square summed over the
// channels, 400 ms blocks overlapping by 75 %, and for the integrated figure
// an absolute gate at -70 LUFS and a relative gate 10 LU under the gated
// mean. True peak is the sample peak of the signal oversampled four times.
//
// Plain C++ on vectors of doubles, so that the generator levels its sounds
// with it and the tests measure the decoded files with the same ruler (which
// they first check against the published reference signals).
#pragma once

#include <vector>

namespace gs {

using Channels = std::vector<std::vector<double>>;
// The same channels seen in place, without a copy.
using ChannelView = std::vector<const std::vector<double>*>;

// Integrated loudness in LUFS (-inf-like -200 for silence). A sound shorter
// than one block is measured as one block with silence after it.
double IntegratedLoudness(const ChannelView& ch, int rate);
double IntegratedLoudness(const Channels& ch, int rate);
// The loudest 400 ms block ("momentary" loudness, maximum) in LUFS: how loud
// a short effect is heard.
double MaxMomentaryLoudness(const ChannelView& ch, int rate);
double MaxMomentaryLoudness(const Channels& ch, int rate);
// True peak in dBTP (4x oversampling, linear-phase interpolation).
double TruePeakDb(const ChannelView& ch);
double TruePeakDb(const Channels& ch);

}  // namespace gs
