// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/trace/trace_kit.h"

#include <cerrno>
#include <cstring>

#include "kit/files/file_layer.h"
#include "kit/files/output_places.h"

namespace {
// A colour of the kit's 0x00RRGGBB layout as "#rrggbb".
std::string ColourText(unsigned colour) {
    static const char DIGITS[] = "0123456789abcdef";
    std::string text = "#";
    // Starting at bit 20 takes the highest digit of red first and leaves the top byte out, so the
    // text is always # and six digits.
    for (int shift = 20; shift >= 0; shift -= 4) text += DIGITS[(colour >> shift) & 15];
    return text;
}
}  // namespace

// One traced call being written: ["Operation",argument,...], each argument in
// its form (integers and flags as passed, doubles as fractions, colours as
// "#rrggbb", pictures and sounds by their paths). Built only while passes are
// traced.
class TraceKit::Call {
public:
    // The array is opened in the writer shared by the whole pass, so only one Call may be alive at
    // a time. The methods below use it as a temporary, which ends with its statement.
    Call(TraceKit& trace, const char* operation) : trace(trace), out(trace.callWriter) {
        out.Open('[');
        out.String(operation);
    }
    // Closing in the destructor completes the array after the last chained argument and before the
    // call goes on to the backend behind.
    ~Call() { out.Close(']'); }
    // The comma operator drops the writer's own result and returns this Call, so that arguments
    // can be chained in the order they are to appear.
    Call& Int(long long value) { return out.Int(value), *this; }
    Call& Double(double value) { return out.Fraction(value), *this; }
    Call& Colour(unsigned colour) { return Text(ColourText(colour)); }
    Call& Text(const std::string& text) { return out.String(text), *this; }
    Call& Image(int handle) { return Named(trace.imageNames, handle); }
    Call& Sound(int handle) { return Named(trace.soundNames, handle); }

private:
    // A handle no load gave out (a failed load's -1) stays the integer it is.
    Call& Named(const std::unordered_map<int, std::string>& names, int handle) {
        // Looked up with find, not [], so an unknown handle adds no empty name to the map.
        auto found = names.find(handle);
        return found == names.end() ? Int(handle) : Text(found->second);
    }
    TraceKit& trace;
    JsonWriter& out;
};

// A destructor cannot report a failed write; whoever needs the result has to call Close before.
TraceKit::~TraceKit() { Close(); }

bool TraceKit::Open(const std::string& path, std::string& error) {
    if (path.empty()) {
        error = "the trace file name is empty";
        return false;
    }
    std::string reason;
    file = OpenOutputStream(path, reason);
    // On failure file stays null: EndPass then writes nothing and Close has nothing to close.
    if (!file) {
        error = path + ": cannot be written: " + reason;
        return false;
    }
    return true;
}

std::string TraceKit::TakePassLine(int pass) {
    std::string line;
    JsonWriter out(line);
    out.Open('{');
    out.Key("pass");
    out.Int(pass);
    out.Key("calls");
    out.Open('[');
    // The calls are finished JSON already and go in as they are, without quoting. Pass 3 with a
    // clear and a flip gives {"pass":3,"calls":[["ClearScreen"],["FlipScreen"]]}.
    out.Written(calls);
    out.Close(']');
    out.Close('}');
    // Emptied in place, since callWriter goes on writing into this same string during the next
    // pass.
    calls.clear();
    return line;
}

void TraceKit::EndPass(int pass) {
    // The line is taken even with no file open, so the calls of one pass never run into the next
    // or pile up.
    std::string line = TakePassLine(pass);
    line += '\n';
    // A short write is only remembered here; later passes are still written, and Close reports the
    // failure.
    if (file && std::fwrite(line.data(), 1, line.size(), file) != line.size()) writeFailed = true;
}

bool TraceKit::Close() {
    // A repeated Close, such as the destructor's, gives the same answer as the first.
    if (!file) return !writeFailed;
    // Buffered lines may reach the disk only now, so a full disk can first show up in fclose.
    if (std::fclose(file) != 0) writeFailed = true;
    file = nullptr;
    return !writeFailed;
}

int TraceKit::LoadImage(const char* name) {
    int handle = behind.LoadImage(name);
    // A backend may give a handle out again; the newest path then replaces the old one.
    if (handle != -1) imageNames[handle] = DataTreePath(name);
    return handle;
}

int TraceKit::LoadDividedImage(const char* name, int count, int across, int down, int width, int height,
                               int* handles) {
    int result = behind.LoadDividedImage(name, count, across, down, width, height, handles);
    // The handles are read only after the backend has succeeded in filling them. A picture cut
    // into 3 frames is named path#0, path#1 and path#2.
    if (result != -1) {
        std::string path = DataTreePath(name);
        for (int frame = 0; frame < count; ++frame) imageNames[handles[frame]] = path + "#" + std::to_string(frame);
    }
    return result;
}

int TraceKit::LoadSound(const char* name, int buffers, int sharedHandle) {
    int handle = behind.LoadSound(name, buffers, sharedHandle);
    // Sounds have a map of their own, because an image and a sound may carry the same number.
    if (handle != -1) soundNames[handle] = DataTreePath(name);
    return handle;
}

int TraceKit::SetDrawFilter(int mode) {
    // Here and in the methods below the call is recorded before it goes on, so it is in the trace
    // whatever the backend returns; the result itself is not traced.
    if (tracing) Call(*this, "SetDrawFilter").Int(mode);
    return behind.SetDrawFilter(mode);
}

int TraceKit::ClearScreen() {
    if (tracing) Call(*this, "ClearScreen");
    return behind.ClearScreen();
}

int TraceKit::DrawImage(int x, int y, int handle, int transparent) {
    // The handle's number can differ between runs, so the path stands in its place:
    // ["DrawImage",10,20,"image/gamemain/nuts/nuts.png",1].
    if (tracing) Call(*this, "DrawImage").Int(x).Int(y).Image(handle).Int(transparent);
    return behind.DrawImage(x, y, handle, transparent);
}

int TraceKit::DrawImageStretched(int x1, int y1, int x2, int y2, int handle, int transparent) {
    if (tracing) Call(*this, "DrawImageStretched").Int(x1).Int(y1).Int(x2).Int(y2).Image(handle).Int(transparent);
    return behind.DrawImageStretched(x1, y1, x2, y2, handle, transparent);
}

int TraceKit::DrawImageRotated(int x, int y, double scale, double angle, int handle, int transparent, int flipX,
                               int flipY) {
    if (tracing)
        Call(*this, "DrawImageRotated").Int(x).Int(y).Double(scale).Double(angle).Image(handle).Int(transparent)
            .Int(flipX).Int(flipY);
    return behind.DrawImageRotated(x, y, scale, angle, handle, transparent, flipX, flipY);
}

int TraceKit::DrawImageRotatedF(float x, float y, double scale, double angle, int handle, int transparent, int flipX,
                                int flipY) {
    // Floats widen to double exactly, so 0.1f is traced as the double nearest it holds, about
    // 0.100000001, and not as 0.1.
    if (tracing)
        Call(*this, "DrawImageRotatedF").Double(x).Double(y).Double(scale).Double(angle).Image(handle)
            .Int(transparent).Int(flipX).Int(flipY);
    return behind.DrawImageRotatedF(x, y, scale, angle, handle, transparent, flipX, flipY);
}

int TraceKit::SetDrawBlend(int mode, int value) {
    if (tracing) Call(*this, "SetDrawBlend").Int(mode).Int(value);
    return behind.SetDrawBlend(mode, value);
}

int TraceKit::SetDrawBrightness(int red, int green, int blue) {
    if (tracing) Call(*this, "SetDrawBrightness").Int(red).Int(green).Int(blue);
    return behind.SetDrawBrightness(red, green, blue);
}

int TraceKit::DrawRect(int x1, int y1, int x2, int y2, unsigned color, int filled) {
    if (tracing) Call(*this, "DrawRect").Int(x1).Int(y1).Int(x2).Int(y2).Colour(color).Int(filled);
    return behind.DrawRect(x1, y1, x2, y2, color, filled);
}

int TraceKit::DrawText(int x, int y, unsigned color, const std::string& text) {
    if (tracing) Call(*this, "DrawText").Int(x).Int(y).Colour(color).Text(text);
    return behind.DrawText(x, y, color, text);
}

int TraceKit::FlipScreen() {
    if (tracing) Call(*this, "FlipScreen");
    return behind.FlipScreen();
}

// Traced as a FlipScreen: the same frame is shown; when is the pacer's affair.
int TraceKit::FlipScreenWithoutWait() {
    if (tracing) Call(*this, "FlipScreen");
    return behind.FlipScreenWithoutWait();
}

int TraceKit::SaveScreenImage(int x1, int y1, int x2, int y2, const char* fileName, int kind, int jpegQuality,
                              int jpegSampling, int pngLevel) {
    // A std::string cannot be made from null, so a null file name is traced as an empty text; the
    // backend still gets the null.
    if (tracing)
        Call(*this, "SaveScreenImage").Int(x1).Int(y1).Int(x2).Int(y2).Text(fileName ? fileName : "").Int(kind)
            .Int(jpegQuality).Int(jpegSampling).Int(pngLevel);
    return behind.SaveScreenImage(x1, y1, x2, y2, fileName, kind, jpegQuality, jpegSampling, pngLevel);
}

int TraceKit::SetSoundVolume(int volume, int handle) {
    if (tracing) Call(*this, "SetSoundVolume").Int(volume).Sound(handle);
    return behind.SetSoundVolume(volume, handle);
}

int TraceKit::PlaySound(int handle, int mode, int fromStart) {
    if (tracing) Call(*this, "PlaySound").Sound(handle).Int(mode).Int(fromStart);
    return behind.PlaySound(handle, mode, fromStart);
}

int TraceKit::StopSound(int handle) {
    if (tracing) Call(*this, "StopSound").Sound(handle);
    return behind.StopSound(handle);
}
