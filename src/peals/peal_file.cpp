/*
 * Walks an archive record by record through CPeal::ReadRecord, either handing over each peal that
 * reads whole and noting the first damage, or only judging by the first record with a field
 * whether this is a peal file.
 */
#include "peals/peal_file.h"

namespace chimelog {

bool IsOldLayoutPath(std::string_view path) {
    return !path.empty() && path.back() == '0';
}

std::string CurrentLayoutPath(std::string path) {
    // "book0" becomes "book3"; a path that ends otherwise comes back unchanged.
    if (IsOldLayoutPath(path)) path.back() = '3';
    return path;
}

std::size_t ReadPealFile(fw::Archive& ar, bool oldLayout,
                         const std::function<void(std::unique_ptr<CPeal>)>& sink, PealFileReport* report) {
    PealFileReport ignored;
    PealFileReport& r = report ? *report : ignored;
    r = PealFileReport();
    // Only the first damage is kept: an unnumbered record at byte 40 stays in the report even if a
    // later one is cut short.
    auto damage = [&](std::int64_t at, std::size_t count) {
        if (r.Damaged()) return;
        r.DamageAt = at;
        r.DamagedAfter = count;
    };
    std::size_t count = 0;
    auto peal = std::make_unique<CPeal>();
    PealRecordReader reader(ar);
    while (!ar.AtEnd()) {
        std::int64_t start = ar.GetPosition();
        PealRecordShape shape;
        try {
            shape = peal->ReadRecord(reader, oldLayout);
        } catch (const fw::EndOfFileException&) {
            damage(start, count);
            break;
        }
        if (!shape.AnyField) {
            ++r.Skipped;
            peal = std::make_unique<CPeal>();
            continue;
        }
        if (!oldLayout && !shape.Numbered) damage(start, count);
        ++count;
        sink(std::move(peal));
        // The move has left the pointer null, and the next turn reads through it.
        peal = std::make_unique<CPeal>();
    }
    return count;
}

bool IsPealFile(fw::Archive& ar, bool oldLayout) {
    while (!ar.AtEnd()) {
        CPeal peal;
        PealRecordShape shape;
        try {
            shape = peal.ReadRecord(ar, oldLayout);
        } catch (const fw::EndOfFileException&) {
            return false;
        }
        if (shape.AnyField) return shape.Numbered;
    }
    return true;
}

}  // namespace chimelog
