// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The bad and the true ending, the latter with its staff roll.
#pragma once

void BadEnding();
void TrueEnding();
// Hints to the kit that an ending's first page is drawn soon.
void PrefetchBadEndingStart();
void PrefetchTrueEndingStart();
