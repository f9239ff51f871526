// The index tree: descending, linking, unlinking, finding a parent, collecting and
// rethreading. The invariants and the contracts are in keyed_list_tree.h.
#include "refdb/keyed_list_tree.h"

#include <algorithm>
#include <utility>

#include "refdb/keyed_list.h"

namespace chimelog {

IndexEntry& IndexTree::GetEntry(ItemKey key) {
    return m_list.GetEntry(key);
}
IndexEntry& IndexTree::Header() {
    return m_list.Header();
}
ListItem* IndexTree::GetItem(ItemKey key) {
    return m_list.GetItem(key);
}
bool IndexTree::Valid(ItemKey key) const {
    return m_list.Valid(key);
}

// Cuts the link that closes a loop on a descent path (the first step to an entry
// already on the path) and gives the entries before it their parents on the path.
void IndexTree::RepairLoop(const std::vector<ItemKey>& path) {
    std::vector<char> seen(m_list.m_keyPlaces, 0);
    for (std::size_t i = 0; i < path.size(); ++i) {
        ItemKey k = path[i];
        if (seen[k]) {
            IndexEntry& from = GetEntry(path[i - 1]);
            if (from.Left == k)
                from.Left = 0;
            else if (from.Right == k)
                from.Right = 0;
            m_list.m_modified = true;
            return;
        }
        seen[k] = 1;
        if (i > 0) GetEntry(k).Parent = path[i - 1];
    }
}

// A descent longer than the number of key places must pass an entry twice: only then
// is the tree taken to hold a loop, which is cut before descending again. A link out
// of range ends the descent at the last sound entry. compare(key) orders the place
// sought against the entry at key: below zero the descent goes right, else left.
template <class Compare>
ItemKey IndexTree::Descend(Compare compare, int& lastCompare) {
    for (;;) {
        ItemKey c = Header().Left;
        lastCompare = -1;
        if (!Valid(c)) return c;
        std::size_t steps = 1;
        bool loop = false;
        for (;;) {
            lastCompare = compare(c);
            const IndexEntry& e = GetEntry(c);
            ItemKey next = lastCompare < 0 ? e.Right : e.Left;
            if (!Valid(next)) break;
            if (++steps > m_list.m_keyPlaces) {
                loop = true;
                break;
            }
            c = next;
        }
        if (!loop) return c;
        std::vector<ItemKey> path;
        ItemKey k = Header().Left;
        std::vector<char> seen(m_list.m_keyPlaces, 0);
        while (Valid(k)) {
            path.push_back(k);
            if (seen[k]) break;
            seen[k] = 1;
            const IndexEntry& e = GetEntry(k);
            k = compare(k) < 0 ? e.Right : e.Left;
        }
        RepairLoop(path);
    }
}

ItemKey IndexTree::DescendForText(std::string_view text, int& lastCompare) {
    return Descend([&](ItemKey k) { return m_list.CompareEntry(k, text, true); }, lastCompare);
}

ItemKey IndexTree::DescendForInsert(const ListItem* item, int& lastCompare) {
    return Descend(
        [&](ItemKey k) {
            ListItem* ki = GetItem(k);
            return ki ? ki->CompareItems(item) : -1;
        },
        lastCompare);
}

void IndexTree::Link(ItemKey key, const ListItem* item) {
    IndexEntry& hdr = Header();
    if (!Valid(hdr.Left)) {
        hdr.Left = key;
        hdr.Next = hdr.Prev = key;
        IndexEntry& e = GetEntry(key);
        e.Parent = e.Prev = e.Next = 0;
    } else {
        // An entry after the last or not after the first lands where the descent would
        // take it, beside that end: entries that arrive in order cost one comparison
        // each, not one per entry already in the list.
        // The ends are taken from the threads only while the threads are sound.
        int r = -1;
        ItemKey p = 0;
        if (m_list.m_threadsSound) {
            auto isEnd = [&](ItemKey k, bool right) {
                if (!Valid(k)) return false;
                const IndexEntry& e = GetEntry(k);
                if ((right ? e.Right : e.Left) != 0 || (right ? e.Next : e.Prev) != 0) return false;
                if (e.Parent == 0) return Header().Left == k;
                return Valid(e.Parent) && (right ? GetEntry(e.Parent).Right : GetEntry(e.Parent).Left) == k;
            };
            if (isEnd(hdr.Prev, true)) {
                ListItem* li = GetItem(hdr.Prev);
                if (li && li->CompareItems(item) < 0) p = hdr.Prev;
            }
            if (!p && isEnd(hdr.Next, false)) {
                ListItem* fi = GetItem(hdr.Next);
                if (fi && fi->CompareItems(item) >= 0) p = hdr.Next, r = 0;
            }
        }
        if (!p) p = DescendForInsert(item, r);
        IndexEntry& pe = GetEntry(p);
        IndexEntry& e = GetEntry(key);
        e.Parent = p;
        if (r < 0) {
            ItemKey old = pe.Next;
            if (old != 0 && !Valid(old)) old = 0;
            pe.Right = key;
            pe.Next = key;
            e.Prev = p;
            e.Next = old;
            if (old == 0)
                Header().Prev = key;
            else
                GetEntry(old).Prev = key;
        } else {
            ItemKey old = pe.Prev;
            if (old != 0 && !Valid(old)) old = 0;
            pe.Left = key;
            pe.Prev = key;
            e.Next = p;
            e.Prev = old;
            if (old == 0)
                Header().Next = key;
            else
                GetEntry(old).Next = key;
        }
    }
    IndexEntry& e = GetEntry(key);
    e.Left = e.Right = 0;
    e.Offset = kOffsetInMemory;
    m_list.m_modified = true;
}

void IndexTree::InsertBalanced(const std::vector<ItemKey>& keys, std::size_t lo, std::size_t hi) {
    if (lo >= hi) return;
    std::size_t mid = lo + (hi - lo) / 2;
    if (ListItem* item = GetItem(keys[mid])) Link(keys[mid], item);
    InsertBalanced(keys, lo, mid);
    InsertBalanced(keys, mid + 1, hi);
}

ItemKey IndexTree::DownLeft(ItemKey key) {
    for (ItemKey steps = 0; steps < m_list.m_keyPlaces; ++steps) {
        ItemKey l = GetEntry(key).Left;
        if (!Valid(l)) break;
        key = l;
    }
    return key;
}

ItemKey IndexTree::DownRight(ItemKey key) {
    for (ItemKey steps = 0; steps < m_list.m_keyPlaces; ++steps) {
        ItemKey r = GetEntry(key).Right;
        if (!Valid(r)) break;
        key = r;
    }
    return key;
}

ItemKey IndexTree::ParentOf(ItemKey key) {
    if (!Valid(key)) return 0;
    ItemKey result = 0;
    bool found = false;
    ItemKey p = GetEntry(key).Parent;
    if (Valid(p) && (GetEntry(p).Left == key || GetEntry(p).Right == key)) {
        result = p;
        found = true;
    }
    if (!found) {
        ItemKey q = GetEntry(DownLeft(key)).Prev;
        if (Valid(q) && GetEntry(q).Right == key) {
            result = q;
            found = true;
        }
    }
    if (!found) {
        ItemKey q = GetEntry(DownRight(key)).Next;
        if ((q == 0 || Valid(q)) && GetEntry(q).Left == key) {
            result = q;
            found = true;
        }
    }
    if (!found) {
        ItemKey q = 0;
        for (ItemKey steps = 0; steps < m_list.m_keyPlaces; ++steps) {
            ItemKey l = GetEntry(q).Left;
            if (l == key || !Valid(l)) break;
            q = l;
        }
        result = q;
    }
    GetEntry(key).Parent = result;
    return result;
}

// Takes the entry out of the tree and the thread and frees its key. moveHint: the
// allocation hint moves back below the key when it was at or above it
// (a delete and a relink do it, a put under a key in use does not).
void IndexTree::Unlink(ItemKey key, bool moveHint) {
    ItemKey p = ParentOf(key);
    bool isRight = p != 0 && GetEntry(p).Right == key;
    bool isLeft = GetEntry(p).Left == key;
    std::vector<ItemKey> orphans;
    if (!isRight && !isLeft) {
        // ParentOf goes by the links around the entry; when they are damaged, look for
        // the entry from the root before taking it to be outside the tree.
        std::vector<char> reached;
        CollectTree(reached, false, false);
        if (reached[key]) {
            p = GetEntry(key).Parent;
            isRight = p != 0 && GetEntry(p).Right == key;
            isLeft = GetEntry(p).Left == key;
        }
        if (!isRight && !isLeft) {
            // Outside the tree: every entry below it that the tree does not reach is put
            // back on its own.
            std::vector<ItemKey> stack;
            std::vector<char> seen(m_list.m_keyPlaces, 0);
            seen[key] = 1;
            for (ItemKey c : {GetEntry(key).Left, GetEntry(key).Right})
                if (Valid(c) && !reached[c] && !seen[c]) stack.push_back(c), seen[c] = 1;
            while (!stack.empty()) {
                ItemKey k = stack.back();
                stack.pop_back();
                if (GetEntry(k).Offset != 0) orphans.push_back(k);
                for (ItemKey c : {GetEntry(k).Left, GetEntry(k).Right})
                    if (Valid(c) && !reached[c] && !seen[c]) stack.push_back(c), seen[c] = 1;
            }
            for (ItemKey k : orphans) {
                IndexEntry& o = GetEntry(k);
                o.Parent = o.Left = o.Right = 0;
            }
        }
    }
    IndexEntry& e = GetEntry(key);
    ItemKey left = Valid(e.Left) ? e.Left : 0;
    ItemKey right = Valid(e.Right) ? e.Right : 0;
    if (isRight) {
        GetEntry(p).Right = left;
        if (left) GetEntry(left).Parent = p;
        ItemKey r = DownRight(p);
        GetEntry(r).Right = right;
        if (right) GetEntry(right).Parent = r;
    } else if (isLeft) {
        GetEntry(p).Left = right;
        if (right) GetEntry(right).Parent = p;
        ItemKey l = p;
        for (ItemKey steps = 0; steps < m_list.m_keyPlaces; ++steps) {
            ItemKey next = GetEntry(l).Left;
            if (!Valid(next)) break;
            l = next;
        }
        GetEntry(l).Left = left;
        if (left) GetEntry(left).Parent = l;
    }
    ItemKey prev = e.Prev;
    ItemKey next = e.Next;
    if ((prev == 0 || Valid(prev)) && GetEntry(prev).Next == key) GetEntry(prev).Next = next;
    if ((next == 0 || Valid(next)) && GetEntry(next).Prev == key) GetEntry(next).Prev = prev;
    e.Offset = 0;
    e.Parent = e.Left = e.Right = 0;
    if (moveHint) {
        IndexEntry& hdr = Header();
        if (key >= hdr.Right) hdr.Right = key - 1;
    }
    m_list.m_modified = true;
    if (!orphans.empty()) {
        std::sort(orphans.begin(), orphans.end());
        bool sound = std::exchange(m_list.m_threadsSound, false);
        InsertBalanced(orphans, 0, orphans.size());
        m_list.m_threadsSound = sound;
    }
}

std::vector<ItemKey> IndexTree::CollectTree(std::vector<char>& reached, bool cut, bool skipFree) {
    reached.assign(m_list.m_keyPlaces, 0);
    std::vector<ItemKey> order;
    auto follow = [&](ItemKey from, ItemKey to, bool left) -> ItemKey {
        if (to == 0) return 0;
        bool ok = Valid(to) && !reached[to] && !(skipFree && GetEntry(to).Offset == 0);
        if (!ok) {
            if (cut) {
                IndexEntry& f = GetEntry(from);
                (left ? f.Left : f.Right) = 0;
                m_list.m_modified = true;
            }
            return 0;
        }
        reached[to] = 1;
        GetEntry(to).Parent = from;
        return to;
    };
    std::vector<ItemKey> stack;
    ItemKey cur = follow(0, Header().Left, true);
    while (cur != 0 || !stack.empty()) {
        while (cur != 0) {
            stack.push_back(cur);
            cur = follow(cur, GetEntry(cur).Left, true);
        }
        cur = stack.back();
        stack.pop_back();
        order.push_back(cur);
        cur = follow(cur, GetEntry(cur).Right, false);
    }
    return order;
}

// Makes the keys, in their order, the whole tree: the middle key of each range is the
// root of that range's subtree, so the tree comes out balanced; the threads follow the
// order and every entry is marked modified.
void IndexTree::LinkSorted(const std::vector<ItemKey>& sorted) {
    struct Range {
        std::size_t lo, hi;
        ItemKey parent;
        bool left;
    };
    std::vector<Range> ranges{{0, sorted.size(), 0, true}};
    while (!ranges.empty()) {
        Range r = ranges.back();
        ranges.pop_back();
        if (r.lo >= r.hi) continue;
        std::size_t mid = r.lo + (r.hi - r.lo) / 2;
        ItemKey k = sorted[mid];
        IndexEntry& e = GetEntry(k);
        e.Parent = r.parent;
        e.Left = e.Right = 0;
        e.Offset = kOffsetInMemory;
        IndexEntry& p = GetEntry(r.parent);
        (r.left ? p.Left : p.Right) = k;
        ranges.push_back({mid + 1, r.hi, k, false});
        ranges.push_back({r.lo, mid, k, true});
    }
    ItemKey prev = 0;
    for (ItemKey k : sorted) {
        GetEntry(k).Prev = prev;
        GetEntry(prev).Next = k;
        prev = k;
    }
    GetEntry(prev).Next = 0;
    Header().Prev = prev;
}

void IndexTree::Rethread() {
    std::vector<char> reached;
    std::vector<ItemKey> order = CollectTree(reached, true, true);
    IndexEntry& hdr = Header();
    if (!Valid(hdr.Left)) hdr.Left = 0;
    ItemKey prev = 0;
    ItemKey maxKey = 0;
    for (ItemKey k : order) {
        GetEntry(k).Prev = prev;
        GetEntry(prev).Next = k;
        prev = k;
        maxKey = std::max(maxKey, k);
    }
    GetEntry(prev).Next = 0;
    Header().Prev = prev;
    if (hdr.Left) GetEntry(hdr.Left).Parent = 0;
    m_list.m_keyPlaces = maxKey + 1;
}

}  // namespace chimelog
