// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/fake/fake_kit.h"

// Tests query the call log through copies and counts taken by operation name, while the scope
// object swaps its kit in and puts the previous backend back when it ends.
std::vector<KitCall> FakeKit::Calls(const std::string& op) const {
    std::vector<KitCall> found;
    for (const KitCall& call : calls)
        if (call.op == op) found.push_back(call);
    return found;
}

int FakeKit::Count(const std::string& op) const {
    int count = 0;
    for (const KitCall& call : calls) count += call.op == op;
    return count;
}

// hasText, not the text itself, decides on the separator, so an empty first text still counts: ""
// and "b" give "|b".
void FakeKit::Recording::AddText(const std::string& text) {
    if (hasText) call.text += '|';
    call.text += text;
    hasText = true;
}

FakeKitScope::FakeKitScope() : previous(SetKitBackend(&kit)) {}
// Scopes must end in reverse order of creation for the right backend to return.
FakeKitScope::~FakeKitScope() { SetKitBackend(previous); }
