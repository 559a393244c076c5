// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Everything that lies on the board: nuts, ice blocks and squirrels, their
// three fixed pools and the one list every rule walks.
#pragma once

// The kind of an object is also its picture.
enum Kind {
    KIND_NUT,
    KIND_ICE,
    KIND_ICE_NUT,
    KIND_RIS_LEFT,
    KIND_RIS_RIGHT,
    KIND_RIS_FRONT,
    KIND_NONE,  // only for the second piece of the next pair: no second piece
};

enum State {
    STATE_REST = 0,
    STATE_CONTROLLED = 1,
    STATE_WALK = 3,
    STATE_CRUSHED = 4,
};

// Board geometry (centres, screen pixels, y downward).
constexpr int COLUMN_COUNT = 6;
constexpr int FIRST_COLUMN_X = 216;
constexpr int COLUMN_WIDTH = 46;
constexpr int FLOOR_Y = 409;
constexpr int ROW_HEIGHT = 38;
constexpr int ENTRY_Y = -25;
constexpr int POOL_SIZE = 100;
constexpr int OBJECT_COUNT = 3 * POOL_SIZE;

inline constexpr int ColumnX(int column) { return FIRST_COLUMN_X + COLUMN_WIDTH * column; }
inline constexpr int RowY(int row) { return FLOOR_Y - ROW_HEIGHT * row; }
// The centre of the rightmost column: a steered piece moves between this and FIRST_COLUMN_X.
constexpr int LAST_COLUMN_X = ColumnX(COLUMN_COUNT - 1);

class CNuts;

class CBlock {
public:
    virtual ~CBlock() = default;
    // The kind's own per-frame step (not called for steered pieces).
    virtual void Update() = 0;
    // Plays the kind's push sound once; no rule calls it.
    virtual void PlayPushSound() = 0;

    bool active = false;
    int state = STATE_REST;
    int age = 0;
    int serial = 0;
    double x = 0;
    double y = 0;
    double fallSpeed = 0;
    int minX = FIRST_COLUMN_X;
    int maxX = LAST_COLUMN_X;
    int extentLeft = 23;
    int extentRight = 23;
    int extentUp = 19;
    int extentDown = 19;
    double scale = 1.0;
    Kind kind = KIND_NUT;
    int frame = 0;
    bool falling = false;
};

class CNuts : public CBlock {
public:
    void Update() override;
    void PlayPushSound() override;
    int claimCount = 0;
};

class CIce : public CBlock {
public:
    void Update() override;  // crushing, in ice_score.cpp
    void PlayPushSound() override;
};

class CRis : public CBlock {
public:
    void Update() override;  // the squirrel's behaviour, in squirrel.cpp
    void PlayPushSound() override;
    double crushProgress = 0;
    int heartCount = 0;
    bool meeting = false;
    bool busy = false;
    CNuts* targetNut = nullptr;  // not owned, never cleared
};

// The field's slice of the game record: the three pools and the serial
// number the next reset object gets.
struct FieldState {
    CNuts nutPool[POOL_SIZE];
    CRis risPool[POOL_SIZE];
    CIce icePool[POOL_SIZE];
    int nextSerial = 0;
};

// The 300 pool objects in rule order: the nuts, then the squirrels, then the
// ice, each in pool order. Built once by BuildObjectList; never reordered.
extern CBlock* objectList[OBJECT_COUNT];
extern int objectListCount;

// Appends the three pools to objectList (start-up; a second call rebuilds it).
void BuildObjectList();
// Start-up and new game: ResetBlock on every object in list order.
void ResetAllBlocks();

bool IsSquirrelKind(Kind kind);
bool IsIceKind(Kind kind);
// The frames of a kind's image set (KIND_NONE: nullptr).
const int* KindFrames(Kind kind);

void ResetBlock(CBlock& o);
void AllocRestingNut(int x, int y);
void AllocPieceNut(int x);
void AllocPieceIce(int x, bool withNut);
void AllocPieceRis(int x);

bool BoxesTouch(const CBlock& a, const CBlock& b);
CBlock* FindBelow(const CBlock& a);
CBlock* FindLeft(const CBlock& a, int tolerance);
CBlock* FindRight(const CBlock& a, int tolerance);
// Squirrels under an ice block, in risPool order; fills out (up to 100) and returns the count.
int FindRisUnder(const CBlock& ice, CRis* out[POOL_SIZE]);

void DrawBlock(const CBlock& o);
