// AcceleratorTable: the keys that run commands directly, as data. Keys are the
// desktop's virtual-key numbers: letters and digits as their capital characters.
#pragma once

#include <vector>

namespace fw {

namespace key {
inline constexpr int Back = 0x08;
inline constexpr int Tab = 0x09;
inline constexpr int Return = 0x0D;
inline constexpr int Escape = 0x1B;
inline constexpr int Space = 0x20;
inline constexpr int PageUp = 0x21;
inline constexpr int PageDown = 0x22;
inline constexpr int End = 0x23;
inline constexpr int Home = 0x24;
inline constexpr int Left = 0x25;
inline constexpr int Up = 0x26;
inline constexpr int Right = 0x27;
inline constexpr int Down = 0x28;
inline constexpr int Insert = 0x2D;
inline constexpr int Delete = 0x2E;
constexpr int F(int n) {
    return 0x70 + n - 1;
}  // F(1) to F(12)
}  // namespace key

enum KeyModifier : unsigned { modNone = 0, modShift = 1, modControl = 2, modAlt = 4 };

struct Accelerator {
    int key = 0;
    unsigned modifiers = modNone;
    int command = 0;
};

struct AcceleratorTable {
    int id = 0;
    std::vector<Accelerator> entries{};

    // The command of a key with exactly these modifiers; 0 when the key has none.
    int Find(int key, unsigned modifiers) const;
};

}  // namespace fw
