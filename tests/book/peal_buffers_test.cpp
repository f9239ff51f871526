/*
 * Exercises PealBuffers, which keeps peals in numbered nodes and links the nodes of each buffer
 * into a balanced search tree with a thread through it in peal order. Most tests fill a book with
 * Load, choose the buffer and peal to act on by setting `m_nBuffer` and `m_current` directly, give
 * a command and check the outcome, often with Consistent, which walks the trees and tests their
 * invariants. One test runs random commands on a book and on a simple model made of ordered sets
 * and compares the two after each step. The last two check that the fast ways of building a tree,
 * from a range of nodes or from a file, give exactly the links that a descent for each node gives.
 */
#include "book/peal_buffers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <filesystem>
#include <random>
#include <set>
#include <tuple>

#include "framework/archive.h"
#include "framework/file.h"
#include "support/temp_folder.h"

namespace chimelog {
namespace {

// Leaves the peal's number alone: AddNode gives it the number of its node, which is what sets two
// peals with the same date and sequence apart.
std::unique_ptr<CPeal> MakePeal(DateNumber date, std::uint8_t seq = 0) {
    auto p = std::make_unique<CPeal>();
    p->m_date = date;
    p->m_nDaySeq = seq;
    return p;
}

// Loads peals dated 100, 110, 120, ... in file order, as a read of a file does.
void Load(PealBuffers& book, std::uint32_t count) {
    // All nodes are added before one of them is linked, as InsertRange works on a run of existing
    // nodes. For a count of 0 the range would be 1 to 0, so it is skipped and the current peal is
    // 0.
    book.EmptyBook();
    for (std::uint32_t i = 0; i < count; ++i) book.AddNode(MakePeal(static_cast<DateNumber>(100 + 10 * i)));
    book.m_current[1] = book.m_nCount;
    if (book.m_nCount > 0) book.InsertRange(1, book.m_nCount, 1);
}

// Counts nodes, not links: an empty tree is 0 high, a single node 1. It recurses once a level,
// which suits the balanced trees here.
std::size_t Height(const PealBuffers& book, NodeNumber n) {
    if (n == 0) return 0;
    return 1 + std::max(Height(book, book.Node(n).Left), Height(book, book.Node(n).Right));
}

// Every buffer's tree is a search tree in peal order whose parent links agree with its
// child links, its thread is the in-order walk of the tree, every node is in at most one
// buffer, and each buffer's current peal is 0 or one of its own nodes.
::testing::AssertionResult Consistent(const PealBuffers& book) {
    // Node 0 means "none" throughout. Buffer 0 holds deleted peals and buffer 1 is the main one,
    // so there are at least two, and the roots and current peals run in parallel. The result names
    // the first broken rule, and later checks build on the earlier ones.
    if (book.m_roots.size() != book.m_current.size() || book.m_roots.size() < 2)
        return ::testing::AssertionFailure() << "buffer arrays";
    if (!book.IsBuffer(book.m_nBuffer)) return ::testing::AssertionFailure() << "current buffer past the end";
    // Kept across all buffers and indexed by node number, with -1 for a node not yet met. It finds
    // nodes that are linked twice and later tells whether a current peal is in its own buffer.
    std::vector<int> owner(book.m_nCount + 1, -1);
    for (unsigned b = 0; b < book.BufferCount(); ++b) {
        NodeNumber root = book.m_roots[b];
        std::vector<NodeNumber> inOrder, stack;
        if (root != 0 && book.Node(root).Parent != 0)
            return ::testing::AssertionFailure() << "root has a parent";
        // An in-order walk by child links with a stack of its own. It leaves the thread unused on
        // purpose, so that the thread can be compared with an independent result below.
        for (NodeNumber n = root; n != 0 || !stack.empty();) {
            while (n != 0) {
                if (n > book.m_nCount) return ::testing::AssertionFailure() << "link out of range";
                for (NodeNumber c : {book.Node(n).Left, book.Node(n).Right})
                    if (c != 0 && book.Node(c).Parent != n)
                        return ::testing::AssertionFailure() << "parent of " << c << " in buffer " << b;
                stack.push_back(n);
                n = book.Node(n).Left;
                // The stack holds the nodes still to be visited on the way down, which are all
                // different in a sound tree. More of them than there are nodes can only mean that
                // the links run in a circle; without this the walk would not end.
                if (stack.size() > book.m_nCount) return ::testing::AssertionFailure() << "cycle";
            }
            n = stack.back();
            stack.pop_back();
            inOrder.push_back(n);
            n = book.Node(n).Right;
        }
        for (std::size_t i = 0; i < inOrder.size(); ++i) {
            NodeNumber n = inOrder[i];
            // Also catches a node reached twice within one buffer, as its owner is set at the
            // first visit.
            if (owner[n] != -1) return ::testing::AssertionFailure() << "node " << n << " in two buffers";
            owner[n] = static_cast<int>(b);
            if (book.PealOf(n) == nullptr)
                return ::testing::AssertionFailure() << "node without peal in a tree";
            // Strict order: two peals that compare equal in one buffer are a failure too, not only
            // a wrong pair.
            if (i > 0 && CPeal::Compare(*book.PealOf(inOrder[i - 1]), *book.PealOf(n)) >= 0)
                return ::testing::AssertionFailure() << "buffer " << b << " out of order";
        }
        // BufferNodes gives the forward order; the backward links are checked on their own further
        // down.
        if (book.BufferNodes(b) != inOrder) return ::testing::AssertionFailure() << "thread of buffer " << b;
        // The kept subtree sizes give each node's place without a walk, both ways.
        if (book.BufferSize(b) != inOrder.size())
            return ::testing::AssertionFailure() << "size of buffer " << b;
        for (std::size_t i = 0; i < inOrder.size(); ++i) {
            const CPealNode& node = book.Node(inOrder[i]);
            if (node.Size != 1 + book.SizeOf(node.Left) + book.SizeOf(node.Right))
                return ::testing::AssertionFailure()
                       << "subtree size of " << inOrder[i] << " in buffer " << b;
            // Places count from 1, so the node at index i has place i + 1. RankOf climbs from node
            // to place and NodeAtRank goes from place to node; both must agree with the walk.
            if (book.RankOf(inOrder[i]) != i + 1 ||
                book.NodeAtRank(b, static_cast<std::uint32_t>(i + 1)) != inOrder[i])
                return ::testing::AssertionFailure() << "place of " << inOrder[i] << " in buffer " << b;
        }
        // Place 0 and the place after the last give node 0, also in an empty buffer, where these
        // are places 0 and 1.
        if (book.NodeAtRank(b, static_cast<std::uint32_t>(inOrder.size() + 1)) != 0 ||
            book.NodeAtRank(b, 0) != 0)
            return ::testing::AssertionFailure() << "a place outside buffer " << b;
        for (std::size_t i = 0; i < inOrder.size(); ++i)
            if (book.Node(inOrder[i]).Prev != (i == 0 ? 0 : inOrder[i - 1]))
                return ::testing::AssertionFailure() << "prev link in buffer " << b;
        // A current peal that sits in a later buffer still has owner -1 here and fails as well. 0
        // passes even when the buffer has peals.
        NodeNumber cur = book.m_current[b];
        if (cur != 0 && (cur > book.m_nCount || owner[cur] != static_cast<int>(b)))
            return ::testing::AssertionFailure() << "current peal of buffer " << b << " not in it";
    }
    return ::testing::AssertionSuccess();
}

// Both ends are included; `from` greater than `to` gives an empty list.
std::vector<NodeNumber> Range(NodeNumber from, NodeNumber to) {
    std::vector<NodeNumber> v;
    for (NodeNumber n = from; n <= to; ++n) v.push_back(n);
    return v;
}

TEST(PealBuffers, LoadingThreePealsMakesTheMiddleTheRootAndTheLastCurrent) {
    PealBuffers book;
    Load(book, 3);
    EXPECT_EQ(book.m_roots[1], 2u);
    EXPECT_EQ(book.m_current[1], 3u);
    EXPECT_EQ(book.BufferNodes(1), Range(1, 3));
    EXPECT_TRUE(Consistent(book));
}

TEST(PealBuffers, BalancedInsertionOfASortedFileGivesAMinimalTree) {
    PealBuffers book;
    Load(book, 1023);
    // 1023 is 2^10 - 1, the most nodes that 10 levels hold. The 1000 below need 10 levels too,
    // since 9 hold only 511; the second Load empties the book first.
    EXPECT_EQ(Height(book, book.m_roots[1]), 10u);
    Load(book, 1000);
    EXPECT_EQ(Height(book, book.m_roots[1]), 10u);
    EXPECT_TRUE(Consistent(book));
}

TEST(PealBuffers, NodesKeepTheirAddressesAsTheStoreGrows) {
    PealBuffers book;
    book.AddNode(MakePeal(1));
    // Callers may hold a reference to a node while others are added, so growth must not move it.
    // The 20000 further nodes make the last number 20001; 20002 and 0 are outside and give null.
    const CPealNode* first = &book.Node(1);
    for (int i = 0; i < 20000; ++i) book.AddNode(MakePeal(i));
    EXPECT_EQ(first, &book.Node(1));
    EXPECT_EQ(book.PealOf(20001)->m_nNumber, 20001u);
    EXPECT_EQ(book.PealOf(20002), nullptr);
    EXPECT_EQ(book.PealOf(0), nullptr);
}

TEST(PealBuffers, DeletingTheOnlyPealAndUndeleting) {
    PealBuffers book;
    Load(book, 1);
    EXPECT_TRUE(book.DeletePeal());
    EXPECT_EQ(book.m_roots[1], 0u);
    EXPECT_EQ(book.m_current[1], 0u);
    EXPECT_EQ(book.m_roots[0], 1u);
    EXPECT_EQ(book.m_current[0], 1u);
    // With no current peal left there is nothing to delete, and the command says so by returning
    // false.
    EXPECT_FALSE(book.DeletePeal());
    // Undelete puts a new empty buffer 0 in front, so each buffer moves up by one: the deleted
    // peal is now in buffer 1 and the emptied main buffer is 2. `m_nBuffer` stays 1 and therefore
    // shows the peal that came back.
    book.UndeleteBuffer();
    ASSERT_EQ(book.BufferCount(), 3u);
    EXPECT_EQ(book.m_nBuffer, 1);
    EXPECT_EQ(book.CurrentNode(), 1u);
    EXPECT_EQ(book.m_roots[2], 0u);
    EXPECT_EQ(book.m_roots[0], 0u);
    EXPECT_TRUE(Consistent(book));
}

TEST(PealBuffers, DeletingAPealWithTwoSubtreesKeepsTheOthersInOrder) {
    PealBuffers book;
    Load(book, 15);
    // Node 8 is the root, with both subtrees; node 4 and node 12 have both too.
    for (NodeNumber victim : {8u, 4u, 12u}) {
        // Guards the test itself: the deletions before may have reshaped the tree, and a victim
        // with a missing subtree would no longer test the hard case.
        ASSERT_NE(book.Node(victim).Left, 0u);
        ASSERT_NE(book.Node(victim).Right, 0u);
        std::vector<NodeNumber> expected = book.BufferNodes(1);
        expected.erase(std::find(expected.begin(), expected.end(), victim));
        book.m_current[1] = victim;
        EXPECT_TRUE(book.DeletePeal());
        EXPECT_EQ(book.BufferNodes(1), expected);
        // The following peal becomes current: after 8 it is 9, after 4 it is 5, after 12 it is 13.
        // None of these is a victim, so the number can be foretold.
        EXPECT_EQ(book.m_current[1], victim + 1);
        EXPECT_EQ(book.m_current[0], victim);
        EXPECT_TRUE(Consistent(book));
    }
    // Deleted in the order 8, 4, 12, but buffer 0 is a tree in peal order like the others.
    EXPECT_EQ(book.BufferNodes(0), (std::vector<NodeNumber>{4, 8, 12}));
    // Deleting the last peal moves the current peal back.
    book.m_current[1] = 15;
    book.DeletePeal();
    EXPECT_EQ(book.m_current[1], 14u);
}

TEST(PealBuffers, TransferFromTheLastBufferMakesANewOne) {
    PealBuffers book;
    Load(book, 5);
    book.m_current[1] = 2;
    EXPECT_TRUE(book.TransferPeal());
    ASSERT_EQ(book.BufferCount(), 3u);
    EXPECT_EQ(book.BufferNodes(2), std::vector<NodeNumber>{2});
    EXPECT_EQ(book.m_current[2], 2u);
    EXPECT_EQ(book.m_current[1], 3u);
    // TransferPeal doesn't follow the peal, so the test moves to buffer 2 itself. Taking away its
    // only peal leaves that buffer in place, empty and with current peal 0.
    book.m_nBuffer = 2;
    EXPECT_TRUE(book.TransferPeal());
    ASSERT_EQ(book.BufferCount(), 4u);
    EXPECT_EQ(book.BufferNodes(3), std::vector<NodeNumber>{2});
    EXPECT_EQ(book.m_current[2], 0u);
    // A transfer into an existing buffer keeps it in order.
    book.m_nBuffer = 1;
    book.m_current[1] = 5;
    book.TransferPeal();
    book.m_current[1] = 1;
    book.TransferPeal();
    EXPECT_EQ(book.BufferNodes(2), (std::vector<NodeNumber>{1, 5}));
    EXPECT_EQ(book.BufferNodes(1), (std::vector<NodeNumber>{3, 4}));
    EXPECT_TRUE(Consistent(book));
}

TEST(PealBuffers, SwapRotateAndClearAtTheEdges) {
    PealBuffers book;
    Load(book, 4);
    // Both commands need a further buffer after the main one; with only buffer 1 they return false
    // and change nothing.
    EXPECT_FALSE(book.SwapBuffers());  // on the last buffer
    EXPECT_FALSE(book.RotateBuffers());
    EXPECT_EQ(book.BufferNodes(1), Range(1, 4));

    book.m_current[1] = 1;
    book.TransferPeal();
    book.m_nBuffer = 2;
    book.TransferPeal();  // buffers: 1 = {2,3,4}, 2 = {}, 3 = {1}
    book.m_nBuffer = 1;
    EXPECT_TRUE(book.SwapBuffers());
    EXPECT_EQ(book.m_roots[1], 0u);
    EXPECT_EQ(book.BufferNodes(2), Range(2, 4));
    // From 1 = {}, 2 = {2,3,4}, 3 = {1} the rotation takes buffer 1 out and appends it, and the
    // others move down by one.
    EXPECT_TRUE(book.RotateBuffers());  // the empty buffer 1 goes to the end
    EXPECT_EQ(book.BufferNodes(1), Range(2, 4));
    EXPECT_EQ(book.BufferNodes(2), std::vector<NodeNumber>{1});
    EXPECT_EQ(book.BufferNodes(3), std::vector<NodeNumber>{});

    // Clearing the last of several buffers brings the current buffer back to the last one.
    book.m_nBuffer = 3;
    EXPECT_TRUE(book.ClearBuffer());
    EXPECT_EQ(book.BufferCount(), 3u);
    // The buffer is removed, so number 3 no longer exists and the current buffer drops to 2, the
    // last one left.
    EXPECT_EQ(book.m_nBuffer, 2);
    EXPECT_TRUE(book.ClearBuffer());
    EXPECT_EQ(book.m_nBuffer, 1);
    // Clear destroys the peals, unlike Delete, which moves them to buffer 0. The node number
    // remains but has no peal, while peals in other buffers are untouched.
    EXPECT_EQ(book.PealOf(1), nullptr);
    EXPECT_NE(book.PealOf(2), nullptr);
    // With two buffers left Clear empties the buffer and keeps it.
    EXPECT_TRUE(book.ClearBuffer());
    EXPECT_EQ(book.BufferCount(), 2u);
    EXPECT_EQ(book.m_roots[1], 0u);
    EXPECT_EQ(book.m_current[1], 0u);
    EXPECT_EQ(book.PealOf(3), nullptr);
    EXPECT_TRUE(Consistent(book));
}

TEST(PealBuffers, CombineAndAllGatherIntoBufferOne) {
    PealBuffers book;
    Load(book, 6);
    for (NodeNumber n : {2u, 4u}) {
        book.m_current[1] = n;
        book.TransferPeal();
    }
    book.m_nBuffer = 2;
    book.m_current[2] = 2;
    book.TransferPeal();  // 1 = {1,3,5,6}, 2 = {4}, 3 = {2}
    book.m_nBuffer = 2;
    // The buffer taken is the one after the current buffer, here 3, and its peals always go to
    // buffer 1. Afterwards buffer 2 is the last, so the second call has nothing to take and
    // returns false.
    EXPECT_TRUE(book.CombineBuffers());  // buffer 3 into 1, whatever the current buffer
    EXPECT_EQ(book.BufferCount(), 3u);
    EXPECT_EQ(book.BufferNodes(1), (std::vector<NodeNumber>{1, 2, 3, 5, 6}));
    EXPECT_FALSE(book.CombineBuffers());
    book.AllBuffers();
    EXPECT_EQ(book.m_nBuffer, 1);
    EXPECT_EQ(book.BufferCount(), 2u);
    EXPECT_EQ(book.BufferNodes(1), Range(1, 6));
    EXPECT_TRUE(Consistent(book));

    // An empty buffer 1 that takes the peals of the others shows the first of them.
    book.UndeleteBuffer();
    book.AllBuffers();
    EXPECT_EQ(book.BufferNodes(1), Range(1, 6));
    EXPECT_EQ(book.m_current[1], 1u);
}

TEST(PealBuffers, MovingThroughABuffer) {
    PealBuffers book;
    Load(book, 30);
    book.m_current[1] = 20;
    // 20 + 25 would pass the end, so the step stops at 30 and still returns true because it moved.
    // From 30 a step forward can't move and returns false.
    EXPECT_TRUE(book.StepCurrent(25, true));  // Page Forward near the end stops on the last
    EXPECT_EQ(book.CurrentNode(), 30u);
    EXPECT_FALSE(book.StepCurrent(1, true));
    book.StepCurrent(25, false);
    EXPECT_EQ(book.CurrentNode(), 5u);
    book.StepCurrent(25, false);
    EXPECT_EQ(book.CurrentNode(), 1u);
    EXPECT_TRUE(book.BottomPeal());
    EXPECT_EQ(book.CurrentNode(), 30u);
    EXPECT_TRUE(book.TopPeal());
    EXPECT_EQ(book.CurrentNode(), 1u);

    // On an empty buffer each move returns false and leaves the current node at 0.
    PealBuffers empty;
    EXPECT_FALSE(empty.StepCurrent(1, true));
    EXPECT_FALSE(empty.TopPeal());
    EXPECT_FALSE(empty.GotoDate(100));
    EXPECT_EQ(empty.CurrentNode(), 0u);
}

TEST(PealBuffers, GotoWalksDownTowardsTheDate) {
    PealBuffers book;
    Load(book, 7);                    // dates 100 to 160, node 4 (130) the root
    EXPECT_TRUE(book.GotoDate(115));  // between 110 and 120: one of the two, on the search path
    EXPECT_TRUE(book.CurrentNode() == 2 || book.CurrentNode() == 3);
    // Dates outside the buffer's range are no failure: the search ends on the nearest end, node 1
    // for a date before 100 and node 7 for one after 160.
    book.GotoDate(10);
    EXPECT_EQ(book.CurrentNode(), 1u);
    book.GotoDate(1000);
    EXPECT_EQ(book.CurrentNode(), 7u);
    // A peal with sequence number 1 on the day is found exactly.
    book.NewPeal(MakePeal(115, 1));
    book.NewPeal(MakePeal(115, 2));
    book.GotoDate(115);
    EXPECT_EQ(book.CurrentNode(), 8u);
}

TEST(PealBuffers, NewGoesIntoBufferOneAsItsCurrentPealAndLeavesTheCurrentBuffer) {
    PealBuffers book;
    Load(book, 3);
    book.m_current[1] = 1;
    book.TransferPeal();
    book.m_nBuffer = 2;
    NodeNumber n = book.NewPeal(MakePeal(105));
    EXPECT_EQ(n, 4u);
    EXPECT_EQ(book.PealOf(4)->m_nNumber, 4u);
    // The current buffer is the active window's, which still shows buffer 2.
    EXPECT_EQ(book.m_nBuffer, 2);
    EXPECT_EQ(book.CurrentNode(), 1u);
    EXPECT_EQ(book.m_current[1], 4u);
    // Numbers follow the order of arrival, buffers the order of the peals: node 4, dated 105,
    // stands before node 2 (110) and node 3 (120).
    EXPECT_EQ(book.BufferNodes(1), (std::vector<NodeNumber>{4, 2, 3}));
    EXPECT_EQ(book.BufferNodes(2), std::vector<NodeNumber>{1});
    EXPECT_TRUE(Consistent(book));
}

// A plain model of the buffers: each an ordered set of node numbers.
struct Model {
    using Key = std::tuple<DateNumber, int, NodeNumber>;
    // Date, sequence number and node number compare in that order, so the sets sort as the book's
    // trees must. The model starts, like a new book, with buffers 0 and 1, both empty.
    std::vector<std::set<Key>> buffers{2};
    std::vector<NodeNumber> current{0, 0};
    unsigned buffer = 1;
    // Indexed by node number; the first entry is a filler, because node 0 means "none".
    std::vector<Key> keys{Key{}};

    std::vector<NodeNumber> Nodes(unsigned b) const {
        std::vector<NodeNumber> v;
        for (const Key& k : buffers[b]) v.push_back(std::get<2>(k));
        return v;
    }
    // Moves the current peal to `target`, which must exist unless there is no current peal. The
    // next peal becomes current, else the one before, else 0: in {1,2,3}, removing 2 leaves 3
    // current, and removing 3 leaves 2. The neighbour is looked up before the erase, which makes
    // the iterator invalid.
    void Remove(unsigned target) {
        NodeNumber a = current[buffer];
        if (a == 0) return;
        auto& from = buffers[buffer];
        auto it = from.find(keys[a]);
        auto next = std::next(it);
        current[buffer] =
            next != from.end() ? std::get<2>(*next) : (it == from.begin() ? 0 : std::get<2>(*std::prev(it)));
        from.erase(it);
        buffers[target].insert(keys[a]);
        current[target] = a;
    }
    // Needs b of at least 2. The current peal of the buffer taken is dropped; buffer 1 keeps its
    // own and only takes its first peal if it was empty before.
    void Combine(unsigned b) {
        bool wasEmpty = buffers[1].empty();
        buffers[1].insert(buffers[b].begin(), buffers[b].end());
        buffers.erase(buffers.begin() + b);
        current.erase(current.begin() + b);
        if (wasEmpty && current[1] == 0 && !buffers[1].empty()) current[1] = std::get<2>(*buffers[1].begin());
    }
};

TEST(PealBuffers, RandomCommandSequencesKeepTheBuffersSound) {
    // The fixed seed lets a failure recur at the same round and step when the same build runs
    // again. Each round begins with an empty book.
    std::mt19937 rng(20240607);
    for (int round = 0; round < 40; ++round) {
        PealBuffers book;
        Model model;
        auto pick = [&](unsigned n) { return static_cast<unsigned>(rng() % n); };
        for (int step = 0; step < 400; ++step) {
            // New takes three of the twelve numbers, so that books grow in spite of the commands
            // that remove or destroy peals.
            unsigned op = pick(12);
            switch (op) {
                case 0:
                case 1:
                case 2: {  // New
                    auto peal =
                        MakePeal(static_cast<DateNumber>(pick(40)), static_cast<std::uint8_t>(pick(3)));
                    // Read before the move below empties the pointer. With 40 dates and 3 sequence
                    // numbers, equal pairs come up often, and then the node number decides the
                    // order.
                    model.keys.emplace_back(peal->m_date, peal->m_nDaySeq, book.m_nCount + 1);
                    NodeNumber n = book.NewPeal(std::move(peal));
                    model.buffers[1].insert(model.keys[n]);
                    model.current[1] = n;
                    break;
                }
                case 3:
                    book.DeletePeal();
                    model.Remove(0);
                    break;
                case 4:
                    book.TransferPeal();
                    // A new buffer is made only if there is a peal to move. Without one the book
                    // must not grow either, and Remove returns before it touches the missing
                    // buffer.
                    if (model.current[model.buffer] != 0 && model.buffer + 1 == model.buffers.size()) {
                        model.buffers.emplace_back();
                        model.current.push_back(0);
                    }
                    model.Remove(model.buffer + 1);
                    break;
                case 5:
                    book.UndeleteBuffer();
                    // The active buffer keeps its number while the contents move up by one, so the
                    // same number now stands for what was the buffer before it.
                    model.buffers.insert(model.buffers.begin(), std::set<Model::Key>{});
                    model.current.insert(model.current.begin(), 0);
                    break;
                case 6:
                    book.SwapBuffers();
                    if (model.buffer + 1 < model.buffers.size()) {
                        std::swap(model.buffers[model.buffer], model.buffers[model.buffer + 1]);
                        std::swap(model.current[model.buffer], model.current[model.buffer + 1]);
                    }
                    break;
                case 7:
                    book.RotateBuffers();
                    // Appends a copy of buffer 1 and then erases the original. With only two
                    // buffers this gives back the same state, which matches a rotation that does
                    // nothing.
                    model.buffers.push_back(model.buffers[1]);
                    model.current.push_back(model.current[1]);
                    model.buffers.erase(model.buffers.begin() + 1);
                    model.current.erase(model.current.begin() + 1);
                    break;
                case 8:
                    book.CombineBuffers();
                    if (model.buffer + 1 < model.buffers.size() && model.buffer + 1 >= 2)
                        model.Combine(model.buffer + 1);
                    break;
                case 9:
                    if (pick(4) == 0) {  // Clear, less often: it destroys peals
                        book.ClearBuffer();
                        // The last remaining buffer is emptied but kept. Otherwise it is erased
                        // and the active number is held within the end: clearing buffer 3 of 0 to
                        // 3 makes 2 active. `keys` stays whole, since later peals get new numbers.
                        if (model.buffers.size() == 2) {
                            model.buffers[model.buffer].clear();
                            model.current[model.buffer] = 0;
                        } else {
                            model.buffers.erase(model.buffers.begin() + model.buffer);
                            model.current.erase(model.current.begin() + model.buffer);
                            model.buffer = std::min<unsigned>(
                                model.buffer, static_cast<unsigned>(model.buffers.size()) - 1);
                        }
                    } else {  // All
                        book.AllBuffers();
                        // Combining always takes buffer 2, because each erase moves the next one
                        // into its place.
                        model.buffer = 1;
                        while (model.buffers.size() > 2) model.Combine(2);
                    }
                    break;
                case 10: {  // a move within the current buffer
                    unsigned how = pick(4);
                    if (how == 0) book.StepCurrent(1 + pick(30), pick(2) == 0);
                    if (how == 1) book.TopPeal();
                    if (how == 2) book.BottomPeal();
                    if (how == 3) book.GotoDate(static_cast<DateNumber>(pick(40)));
                    // Each lands on a node of the buffer; the model follows the book there.
                    model.current[model.buffer] = book.CurrentNode();
                    break;
                }
                default: {  // another window becomes active
                    // Gives 1 up to the last buffer: buffer 0, with the deleted peals, is never
                    // the active one.
                    unsigned b = 1 + pick(static_cast<unsigned>(model.buffers.size()) - 1);
                    book.m_nBuffer = static_cast<std::uint16_t>(b);
                    model.buffer = b;
                    break;
                }
            }
            // Comes first, since the comparisons after it read the buffers through links that must
            // be sound. Checking after each step makes the command named in the message the one
            // that broke the rule.
            ASSERT_TRUE(Consistent(book)) << "round " << round << " step " << step << " op " << op;
            ASSERT_EQ(book.BufferCount(), model.buffers.size());
            ASSERT_EQ(book.m_nBuffer, model.buffer);
            ASSERT_EQ(book.m_current, model.current) << "round " << round << " step " << step << " op " << op;
            for (unsigned b = 0; b < book.BufferCount(); ++b)
                ASSERT_EQ(book.BufferNodes(b), model.Nodes(b))
                    << "buffer " << b << " step " << step << " op " << op;
        }
    }
}

// Books of the same peals, one inserted by InsertRange and one by a descent for every node,
// hold the same tree and thread node by node.
TEST(PealBuffers, InsertingARangeInOrderMakesTheTreeTheDescentMakes) {
    enum Order { Sorted, Reversed, SameDate, SameKey, Shuffled, SortedWithAHole, SortedIntoAFullBuffer };
    // Sizes on and beside powers of two, where a full level ends or a new one begins, as well as
    // the empty range.
    const std::vector<std::uint32_t> sizes{0, 1, 2, 3, 4, 5, 7, 8, 15, 16, 31, 32, 63, 64, 100, 1000};
    std::mt19937 random(15);
    for (Order order :
         {Sorted, Reversed, SameDate, SameKey, Shuffled, SortedWithAHole, SortedIntoAFullBuffer}) {
        for (std::uint32_t size : sizes) {
            std::vector<DateNumber> dates(size);
            for (std::uint32_t i = 0; i < size; ++i)
                dates[i] = static_cast<DateNumber>(order == Reversed ? 5000 - i : 100 + 3 * i);
            if (order == Shuffled) std::shuffle(dates.begin(), dates.end(), random);
            PealBuffers fast, slow;
            for (PealBuffers* book : {&fast, &slow}) {
                book->EmptyBook();
                NodeNumber first = 1;
                // The peal of 4000 comes after all sorted dates, the latest of which is 100 + 3 *
                // 999 = 3097. The range then starts at node 2 and goes into a buffer that already
                // has a tree.
                if (order == SortedIntoAFullBuffer) {
                    book->AddNode(MakePeal(4000));
                    book->InsertNode(1, 1);
                    first = 2;
                }
                for (std::uint32_t i = 0; i < size; ++i) {
                    bool sameDay = order == SameDate || order == SameKey;
                    NodeNumber n = book->AddNode(MakePeal(sameDay ? 700 : dates[i], sameDay ? 2 : 0));
                    // Overwrites the number AddNode gave, so that all peals compare equal and only
                    // the treatment of ties decides where each goes.
                    if (order == SameKey) book->PealOf(n)->m_nNumber = 9;
                }
                // Takes the peal out of a middle node, node 51 of 100. Both ways must treat such a
                // node alike.
                if (order == SortedWithAHole && size >= 3) book->Node(size / 2 + 1).Peal.reset();
                book->m_current[1] = book->m_nCount;
                // For size 0 this is first - 1, an empty range, which both functions must accept
                // and leave the book as it was.
                NodeNumber last = first + size - 1;
                if (book == &fast)
                    book->InsertRange(first, last, 1);
                else
                    book->InsertRangeByDescent(first, last, 1);
            }
            SCOPED_TRACE(testing::Message() << "order " << order << ", " << size << " peals");
            ASSERT_EQ(fast.m_roots, slow.m_roots);
            ASSERT_EQ(fast.m_current, slow.m_current);
            ASSERT_EQ(fast.m_nCount, slow.m_nCount);
            for (NodeNumber n = 1; n <= fast.m_nCount; ++n) {
                const CPealNode& a = fast.Node(n);
                const CPealNode& b = slow.Node(n);
                // The same order of peals would not be enough: parent, children and thread must
                // match node by node, so the shape of the tree is fixed as well.
                ASSERT_EQ(std::tie(a.Parent, a.Left, a.Right, a.Prev, a.Next),
                          std::tie(b.Parent, b.Left, b.Right, b.Prev, b.Next))
                    << "node " << n;
            }
            // Equal peals break the strict order that Consistent demands, so for them the
            // comparison of the links is the whole test.
            if (order != SameKey) {
                EXPECT_TRUE(Consistent(fast));
            }
            if (order == Sorted && size > 0) {
                EXPECT_EQ(fast.BufferNodes(1).size(), size);
                // bit_width gives the least height that holds so many nodes: 4 for 15, 5 for 16,
                // 10 for 1000.
                EXPECT_LE(Height(fast, fast.m_roots[1]), static_cast<std::size_t>(std::bit_width(size)));
            }
        }
    }
}

// A read of a file builds the tree that placing each peal by a descent builds, whether
// its peals come in order (linked straight into the tree) or not.
TEST(PealBuffers, ReadingAFileBuildsTheTreeTheDescentBuilds) {
    enum Order { Sorted, Reversed, SameDay, OneOutOfPlaceAtTheEnd, Shuffled };
    fw::test::TempFolder folder;
    const std::string path = folder.File("book.cg3");
    std::mt19937 random(7);
    for (Order order : {Sorted, Reversed, SameDay, OneOutOfPlaceAtTheEnd, Shuffled}) {
        for (std::uint32_t size : {0u, 1u, 2u, 3u, 100u}) {
            std::vector<DateNumber> dates(size);
            for (std::uint32_t i = 0; i < size; ++i)
                dates[i] = static_cast<DateNumber>(order == Reversed  ? 5000 - i
                                                   : order == SameDay ? 700
                                                                      : 100 + 3 * i);
            // Date 1 comes before all others, so the order holds up to the last peal and breaks
            // there, when everything else has been read. A single peal can't be out of place,
            // hence the size test.
            if (order == OneOutOfPlaceAtTheEnd && size > 1) dates.back() = 1;
            if (order == Shuffled) std::shuffle(dates.begin(), dates.end(), random);
            {
                fw::File file(path, fw::File::modeCreate | fw::File::modeWrite);
                fw::Archive ar(file, fw::Archive::store);
                for (std::uint32_t i = 0; i < size; ++i) {
                    // The number equals the node number the peal will get when read, as in the
                    // book built beside it.
                    CPeal peal(i + 1);
                    peal.m_date = dates[i];
                    peal.m_nDaySeq = order == SameDay ? 2 : 0;
                    peal.Exchange(ar, false);
                }
                // The archive is closed while its file is still open, and both are gone at the end
                // of the block, before the same path is opened for reading.
                ar.Close();
            }
            PealBuffers read, slow;
            {
                fw::File file(path, fw::File::modeRead);
                fw::Archive ar(file, fw::Archive::load);
                // The test writes no count in front of the peals, so the read has to find the end
                // of the file by itself, also for an empty file.
                read.ReadPeals(ar, false);
            }
            for (std::uint32_t i = 0; i < size; ++i)
                slow.AddNode(MakePeal(dates[i], order == SameDay ? 2 : 0));
            // Set by hand, because a read is expected to leave the last peal of the file as the
            // current one.
            slow.m_current[1] = slow.m_nCount;
            if (size > 0) slow.InsertRangeByDescent(1, size, 1);
            SCOPED_TRACE(testing::Message() << "order " << order << ", " << size << " peals");
            ASSERT_EQ(read.m_roots, slow.m_roots);
            ASSERT_EQ(read.m_current, slow.m_current);
            ASSERT_EQ(read.m_nCount, size);
            for (NodeNumber n = 1; n <= size; ++n) {
                const CPealNode& a = read.Node(n);
                const CPealNode& b = slow.Node(n);
                // Compares the subtree sizes too, which a read that links peals straight into the
                // tree has to set itself.
                ASSERT_EQ(std::tie(a.Parent, a.Left, a.Right, a.Prev, a.Next, a.Size),
                          std::tie(b.Parent, b.Left, b.Right, b.Prev, b.Next, b.Size))
                    << "node " << n;
            }
            EXPECT_TRUE(Consistent(read));
        }
    }
}

}  // namespace
}  // namespace chimelog
