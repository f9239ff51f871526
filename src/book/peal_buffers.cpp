/*
 * Keeps the peals in numbered nodes and sorts them into buffers, each a binary search tree known
 * by its root in m_roots, with its current node at the same index in m_current. Nodes also carry a
 * Prev/Next thread in peal order and the Size of their subtree, so that stepping needs no descent
 * and ranks can be counted. Each insertion or move must keep links, thread and sizes in step.
 * Commands mostly change roots or relink nodes, while the peals stay in their nodes; number 0
 * means no node.
 */
#include "book/peal_buffers.h"

#include "peals/peal_file.h"

namespace chimelog {

// Two entries from the start: index 0, where DeletePeal puts peals, and buffer 1.
PealBuffers::PealBuffers() : m_current(2, 0), m_roots(2, 0) {}

PealBuffers::~PealBuffers() = default;

// Takes the quick way when the range is already in order and the buffer is empty, else places node
// by node. A hi of 0 stands for lo alone.
void PealBuffers::InsertRange(NodeNumber lo, NodeNumber hi, unsigned buffer) {
    if (hi != 0 && hi < lo) return;
    if (hi > lo && InRangeInOrder(lo, hi, buffer)) {
        LinkRange(lo, hi, buffer);
        return;
    }
    InsertRangeByDescent(lo, hi, buffer);
}

// Overwrites the root without looking, so the buffer must be empty and the range strictly
// ascending; callers make sure of both.
void PealBuffers::LinkRange(NodeNumber lo, NodeNumber hi, unsigned buffer) {
    m_roots[buffer] = BuildRange(lo, hi, 0);
    for (NodeNumber n = lo; n <= hi; ++n) {
        m_nodes[n].Prev = n == lo ? 0 : n - 1;
        m_nodes[n].Next = n == hi ? 0 : n + 1;
    }
}

bool PealBuffers::InRangeInOrder(NodeNumber lo, NodeNumber hi, unsigned buffer) const {
    if (!IsBuffer(buffer) || m_roots[buffer] != 0 || hi >= m_nodes.Size()) return false;
    const CPeal* prev = m_nodes[lo].Peal.get();
    if (prev == nullptr) return false;
    for (NodeNumber n = lo + 1; n <= hi; ++n) {
        const CPeal* peal = m_nodes[n].Peal.get();
        // Equal peals count as out of order: the descent puts a later equal peal to the left of
        // the earlier one, which the tree of BuildRange would not do.
        if (peal == nullptr || CPeal::Compare(*prev, *peal) >= 0) return false;
        prev = peal;
    }
    return true;
}

// In a strictly ascending range every node, placed by the descent, hangs below the middles
// of the ranges that hold it: the descent would make this tree, threaded lo to hi.
NodeNumber PealBuffers::BuildRange(NodeNumber lo, NodeNumber hi, NodeNumber parent) {
    // The middle becomes the root of its range: 1 to 7 gives 4, with 2 and 6 below it. Depth grows
    // with the logarithm of the range, so the recursion stays shallow.
    NodeNumber m = lo + (hi - lo) / 2;
    CPealNode& node = m_nodes[m];
    node.Parent = parent;
    node.Size = hi - lo + 1;
    node.Left = m > lo ? BuildRange(lo, m - 1, m) : 0;
    node.Right = m < hi ? BuildRange(m + 1, hi, m) : 0;
    return m;
}

void PealBuffers::InsertRangeByDescent(NodeNumber lo, NodeNumber hi, unsigned buffer) {
    if (hi != 0 && hi < lo) return;
    // The middle goes in first, so that an ascending range gives a balanced tree and not a chain.
    NodeNumber m = hi != 0 ? lo + (hi - lo) / 2 : lo;
    InsertOne(m, buffer);
    // Without this test a range starting at 1 would pass on a hi of 0, which stands for lo alone.
    if (m > lo) InsertRangeByDescent(lo, m - 1, buffer);
    if (m < hi) InsertRangeByDescent(m + 1, hi, buffer);
}

// Finds the node under which the peal would hang as a leaf, and on which side. An equal peal goes
// left. In an empty buffer the result is 0 and right is left unset.
NodeNumber PealBuffers::FindParent(const CPeal& peal, unsigned buffer, bool& right) const {
    NodeNumber p = 0;
    NodeNumber c = m_roots[buffer];
    while (c != 0) {
        p = c;
        const CPeal* other = m_nodes[c].Peal.get();
        right = other == nullptr || CPeal::Compare(peal, *other) > 0;
        c = right ? m_nodes[c].Right : m_nodes[c].Left;
    }
    return p;
}

// Resets the node's links without cutting it out of another tree, so whoever calls must have done
// with its old place. A node without a peal is passed over.
void PealBuffers::InsertOne(NodeNumber n, unsigned buffer) {
    if (PealOf(n) == nullptr || !IsBuffer(buffer)) return;
    CPealNode& node = m_nodes[n];
    node.Left = node.Right = 0;
    node.Size = 1;
    if (m_roots[buffer] == 0) {
        m_roots[buffer] = n;
        node.Parent = node.Prev = node.Next = 0;
        return;
    }
    bool right = false;
    NodeNumber p = FindParent(*node.Peal, buffer, right);
    CPealNode& parent = m_nodes[p];
    if (right) {
        // The parent had no child on this side, so in peal order the new leaf comes directly after
        // it, before its old Next; on the left side it is the mirror image.
        parent.Right = n;
        node.Prev = p;
        node.Next = parent.Next;
    } else {
        parent.Left = n;
        node.Next = p;
        node.Prev = parent.Prev;
    }
    node.Parent = p;
    AddToSizes(p, 1);
    if (node.Prev != 0) m_nodes[node.Prev].Next = n;
    if (node.Next != 0) m_nodes[node.Next].Prev = n;
}

// Walks up to the root, as each ancestor counts the nodes below it. The change is signed so that a
// subtree can also be taken off.
void PealBuffers::AddToSizes(NodeNumber from, std::int64_t change) {
    for (NodeNumber n = from; n != 0; n = m_nodes[n].Parent)
        m_nodes[n].Size = static_cast<std::uint32_t>(m_nodes[n].Size + change);
}

// Moves a with all its descendants by relinking only the top node and the two ends of its thread
// run; the cost is the paths walked, not the number of peals. Only a itself is placed by
// goesRight, so the whole run must belong between the same two neighbours in the target, or be put
// right afterwards as RemovePeal does. The cut comes before the descent, so a subtree can also
// move within its own buffer.
template <class GoesRight>
void PealBuffers::MoveSubtreeBy(NodeNumber a, unsigned buffer, GoesRight goesRight) {
    if (!IsBuffer(buffer)) return;
    CPealNode& node = m_nodes[a];
    NodeNumber e = Leftmost(a);
    NodeNumber g = Rightmost(a);
    // Cut the run e..g out of its thread.
    NodeNumber l = m_nodes[e].Prev;
    NodeNumber v = m_nodes[g].Next;
    if (l != 0) {
        m_nodes[l].Next = v;
        m_nodes[e].Prev = 0;
    }
    if (v != 0) {
        m_nodes[v].Prev = l;
        m_nodes[g].Next = 0;
    }
    // Cut a from its parent, or empty the buffer it was the root of.
    if (node.Parent != 0) {
        CPealNode& parent = m_nodes[node.Parent];
        if (parent.Left == a) parent.Left = 0;
        if (parent.Right == a) parent.Right = 0;
        AddToSizes(node.Parent, -static_cast<std::int64_t>(node.Size));
    } else {
        // A root has no parent to tell which buffer it belongs to, so the roots are searched.
        for (NodeNumber& root : m_roots)
            if (root == a) root = 0;
    }
    // The thread needs no more work here: the cut has already set both outer ends to 0.
    if (m_roots[buffer] == 0) {
        m_roots[buffer] = a;
        node.Parent = 0;
        return;
    }
    bool right = false;
    NodeNumber p = 0;
    for (NodeNumber c = m_roots[buffer]; c != 0; c = right ? m_nodes[c].Right : m_nodes[c].Left) {
        p = c;
        right = goesRight(c);
    }
    CPealNode& parent = m_nodes[p];
    // The run goes in whole beside p: e is its first node, g its last, and p's old neighbour on
    // that side follows at the far end.
    if (right) {
        parent.Right = a;
        m_nodes[e].Prev = p;
        m_nodes[g].Next = parent.Next;
    } else {
        parent.Left = a;
        m_nodes[e].Prev = parent.Prev;
        m_nodes[g].Next = p;
    }
    node.Parent = p;
    AddToSizes(p, node.Size);
    if (m_nodes[e].Prev != 0) m_nodes[m_nodes[e].Prev].Next = e;
    if (m_nodes[g].Next != 0) m_nodes[m_nodes[g].Next].Prev = g;
}

void PealBuffers::MoveSubtree(NodeNumber a, unsigned buffer) {
    // Only a node with a peal can be placed; nodes without one are in no tree.
    if (PealOf(a) == nullptr) return;
    const CPeal& peal = *m_nodes[a].Peal;
    MoveSubtreeBy(a, buffer, [&](NodeNumber c) {
        const CPeal* other = m_nodes[c].Peal.get();
        return other == nullptr || CPeal::Compare(peal, *other) > 0;
    });
}

// Compares places instead of peals: places is indexed by node number and must cover a and the
// nodes met on the way down. When it is empty the node numbers themselves serve as the order.
void PealBuffers::MoveSubtree(NodeNumber a, unsigned buffer, std::span<const std::uint32_t> places) {
    if (PealOf(a) == nullptr) return;
    // A node without a peal sends every descent to its right, as a comparison with it does.
    if (places.empty()) {
        MoveSubtreeBy(a, buffer, [&](NodeNumber c) { return !m_nodes[c].Peal || a > c; });
    } else {
        const std::uint32_t place = places[a];
        MoveSubtreeBy(a, buffer, [&](NodeNumber c) { return !m_nodes[c].Peal || place > places[c]; });
    }
}

// Walks keep their own stack: a tree grown by New one peal at a time can be a long chain.
void PealBuffers::ForEachNode(NodeNumber node, const std::function<void(NodeNumber)>& action) {
    if (node == 0) return;
    std::vector<NodeNumber> pending{node};
    while (!pending.empty()) {
        NodeNumber n = pending.back();
        pending.pop_back();
        // Both children are read before the action, which may relink the node, as the insertion in
        // CombineInto1 does.
        NodeNumber left = m_nodes[n].Left;
        NodeNumber right = m_nodes[n].Right;
        action(n);
        // Right is pushed first so that left comes off first: a node, then its left subtree, then
        // its right.
        if (right != 0) pending.push_back(right);
        if (left != 0) pending.push_back(left);
    }
}

// Frees the peals but not the nodes, which stay linked; the caller must drop the root.
void PealBuffers::DestroyPeals(NodeNumber node) {
    ForEachNode(node, [this](NodeNumber n) { m_nodes[n].Peal.reset(); });
}

NodeNumber PealBuffers::Leftmost(NodeNumber node) const {
    if (node == 0) return 0;
    while (m_nodes[node].Left != 0) node = m_nodes[node].Left;
    return node;
}

NodeNumber PealBuffers::Rightmost(NodeNumber node) const {
    if (node == 0) return 0;
    while (m_nodes[node].Right != 0) node = m_nodes[node].Right;
    return node;
}

// Stops at the end of the thread when fewer than n nodes remain.
NodeNumber PealBuffers::Step(NodeNumber node, std::uint32_t n, bool forward) const {
    if (node == 0) return 0;
    for (std::uint32_t i = 0; i < n; ++i) {
        NodeNumber to = forward ? m_nodes[node].Next : m_nodes[node].Prev;
        if (to == 0) break;
        node = to;
    }
    return node;
}

std::uint32_t PealBuffers::SizeOf(NodeNumber node) const {
    return node == 0 ? 0 : m_nodes[node].Size;
}

std::uint32_t PealBuffers::BufferSize(unsigned b) const {
    return IsBuffer(b) ? SizeOf(m_roots[b]) : 0;
}

// Counts from 1: the left subtree and the node, then, for each ancestor reached from its right,
// that ancestor and its left subtree. In the tree of 1 to 7, node 6 has 1 + 1, and root 4 adds 3 +
// 1, giving 6.
std::uint32_t PealBuffers::RankOf(NodeNumber node) const {
    if (node == 0) return 0;
    std::uint32_t rank = SizeOf(m_nodes[node].Left) + 1;
    for (NodeNumber n = node, p = m_nodes[node].Parent; p != 0; n = p, p = m_nodes[p].Parent)
        if (m_nodes[p].Right == n) rank += SizeOf(m_nodes[p].Left) + 1;
    return rank;
}

// The inverse of RankOf. For rank 6 in the tree of 1 to 7, root 4 has 3 before it, so 4 are taken
// off and rank 2 is sought on the right, which is node 6.
NodeNumber PealBuffers::NodeAtRank(unsigned b, std::uint32_t rank) const {
    if (!IsBuffer(b) || rank == 0 || rank > BufferSize(b)) return 0;
    NodeNumber n = m_roots[b];
    while (n != 0) {
        std::uint32_t before = SizeOf(m_nodes[n].Left);
        if (rank == before + 1) return n;
        if (rank <= before) {
            n = m_nodes[n].Left;
        } else {
            rank -= before + 1;
            n = m_nodes[n].Right;
        }
    }
    return 0;
}

std::vector<NodeNumber> PealBuffers::BufferNodes(unsigned b) const {
    std::vector<NodeNumber> nodes;
    if (!IsBuffer(b)) return nodes;
    for (NodeNumber n = Leftmost(m_roots[b]); n != 0; n = m_nodes[n].Next) nodes.push_back(n);
    return nodes;
}

void PealBuffers::EmptyBook() {
    m_nodes.Clear();
    m_roots.assign(2, 0);
    m_current.assign(2, 0);
    m_nCount = 0;
    m_nBuffer = 1;
}

// Gives the peal its node and number but puts it in no buffer; that takes an insertion. The peal
// must not be null.
NodeNumber PealBuffers::AddNode(std::unique_ptr<CPeal> peal) {
    NodeNumber n = m_nodes.Add();
    m_nCount = n;
    peal->m_nNumber = n;
    m_nodes[n].Peal = std::move(peal);
    return n;
}

// Drops only the root and current; later buffers move down by one number.
void PealBuffers::RemoveBuffer(unsigned b) {
    m_roots.erase(m_roots.begin() + b);
    m_current.erase(m_current.begin() + b);
}

// The current buffer number stays, so it now stands for the other tree.
bool PealBuffers::SwapBuffers() {
    unsigned b = m_nBuffer;
    if (!IsBuffer(b + 1)) return false;
    std::swap(m_roots[b], m_roots[b + 1]);
    std::swap(m_current[b], m_current[b + 1]);
    return true;
}

bool PealBuffers::RotateBuffers() {
    // The count includes index 0, so 3 means buffers 1 and 2. Buffers A, B, C become B, C, A.
    if (BufferCount() < 3) return false;
    m_roots.push_back(m_roots[1]);
    m_current.push_back(m_current[1]);
    RemoveBuffer(1);
    return true;
}

void PealBuffers::CombineInto1(unsigned b) {
    // Asked before the insertions, which fill buffer 1.
    bool wasEmpty = m_roots[1] == 0;
    ForEachNode(m_roots[b], [this](NodeNumber n) { InsertNode(n, 1); });
    RemoveBuffer(b);
    // An empty buffer 1 that takes peals shows them from its first.
    if (wasEmpty && m_current[1] == 0) m_current[1] = Leftmost(m_roots[1]);
}

bool PealBuffers::CombineBuffers() {
    unsigned b = m_nBuffer + 1u;
    if (!IsBuffer(b) || b < 2) return false;
    CombineInto1(b);
    return true;
}

bool PealBuffers::ClearBuffer() {
    unsigned b = m_nBuffer;
    if (!IsBuffer(b)) return false;
    DestroyPeals(m_roots[b]);
    // Only buffer 1 is left, and it stays as an empty buffer; with more, the cleared one goes and
    // later ones move down.
    if (BufferCount() == 2) {
        m_roots[b] = 0;
        m_current[b] = 0;
    } else {
        RemoveBuffer(b);
        // Clearing the last buffer would leave the current buffer past the end.
        if (m_nBuffer >= BufferCount()) m_nBuffer = static_cast<std::uint16_t>(BufferCount() - 1);
    }
    return true;
}

bool PealBuffers::AllBuffers() {
    m_nBuffer = 1;
    bool changed = false;
    while (BufferCount() > 2) {
        // The number stays 2 because each merge removes that buffer and the next one takes its
        // place.
        CombineInto1(2);
        changed = true;
    }
    return changed;
}

// A new empty index 0 pushes the deleted peals up to buffer 1, and old buffer 1 becomes 2. The
// current buffer number is not changed.
bool PealBuffers::UndeleteBuffer() {
    m_roots.insert(m_roots.begin(), 0);
    m_current.insert(m_current.begin(), 0);
    return true;
}

// New peals go into buffer 1 whichever buffer is current.
NodeNumber PealBuffers::NewPeal(std::unique_ptr<CPeal> peal) {
    NodeNumber n = AddNode(std::move(peal));
    m_current[1] = n;
    InsertNode(n, 1);
    return n;
}

bool PealBuffers::RemovePeal(unsigned target) {
    unsigned b = m_nBuffer;
    NodeNumber a = CurrentOf(b);
    if (a == 0) return false;
    CPealNode& node = m_nodes[a];
    m_current[target] = a;
    // Chosen before the move, which cuts the peal out of the thread: the next peal, or the
    // previous one at the end.
    m_current[b] = node.Next != 0 ? node.Next : node.Prev;
    NodeNumber left = node.Left;
    NodeNumber right = node.Right;
    // The peal takes its whole subtree along, and its two children are then moved back, each as
    // one piece. This leaves it a leaf in the target without rebuilding the tree it came from.
    MoveSubtree(a, target);
    if (left != 0) MoveSubtree(left, b);
    if (right != 0) MoveSubtree(right, b);
    return true;
}

bool PealBuffers::DeletePeal() {
    if (CurrentNode() == 0) return false;
    return RemovePeal(0);
}

bool PealBuffers::TransferPeal() {
    // Tested first, so that an empty buffer does not cause a new one to be added below.
    if (CurrentNode() == 0) return false;
    unsigned target = m_nBuffer + 1u;
    if (!IsBuffer(target)) {
        m_roots.push_back(0);
        m_current.push_back(0);
    }
    return RemovePeal(target);
}

// True only when the current peal changed: at the end of the buffer, or with n 0, it is false.
bool PealBuffers::StepCurrent(std::uint32_t n, bool forward) {
    NodeNumber c = CurrentNode();
    if (c == 0) return false;
    m_current[m_nBuffer] = Step(c, n, forward);
    return m_current[m_nBuffer] != c;
}

bool PealBuffers::TopPeal() {
    if (!IsBuffer(m_nBuffer) || m_roots[m_nBuffer] == 0) return false;
    m_current[m_nBuffer] = Leftmost(m_roots[m_nBuffer]);
    return true;
}

bool PealBuffers::BottomPeal() {
    if (!IsBuffer(m_nBuffer) || m_roots[m_nBuffer] == 0) return false;
    m_current[m_nBuffer] = Rightmost(m_roots[m_nBuffer]);
    return true;
}

// Looks for sequence 1 of the date. Without an exact match the last node compared becomes current,
// a direct neighbour of the place where the date would stand.
bool PealBuffers::GotoDate(DateNumber date) {
    if (!IsBuffer(m_nBuffer)) return false;
    NodeNumber last = 0;
    for (NodeNumber n = m_roots[m_nBuffer]; n != 0;) {
        last = n;
        const CPeal* peal = m_nodes[n].Peal.get();
        int r = peal != nullptr ? CPeal::CompareDateSeq(date, 1, *peal) : 1;
        if (r == 0) break;
        n = r > 0 ? m_nodes[n].Right : m_nodes[n].Left;
    }
    if (last == 0) return false;
    m_current[m_nBuffer] = last;
    return true;
}

void PealBuffers::ReadPeals(fw::Archive& ar, bool oldLayout, PealFileReport* report) {
    EmptyBook();
    // Whether each peal comes after the one before, told as each is read (while both are
    // still in the cache) rather than by a second walk over the whole book.
    bool inOrder = true;
    // Still points to the peal after AddNode, since the node takes over the same object.
    const CPeal* last = nullptr;
    try {
        ReadPealFile(
            ar, oldLayout,
            [&](std::unique_ptr<CPeal> peal) {
                const CPeal* read = peal.get();
                AddNode(std::move(peal));
                if (last != nullptr && CPeal::Compare(*last, *read) >= 0) inOrder = false;
                last = read;
            },
            report);
    } catch (...) {
        // A file that fails part way leaves no half-read book behind.
        EmptyBook();
        throw;
    }
    // The last peal read, which need not be the last in order; 0 for an empty book.
    m_current[1] = m_nCount;
    // The order is already known, so LinkRange is called directly, on a buffer that EmptyBook has
    // left empty.
    if (m_nCount > 1 && inOrder)
        LinkRange(1, m_nCount, 1);
    else if (m_nCount > 0)
        InsertRange(1, m_nCount, 1);
}

void PealBuffers::WritePeals(fw::Archive& ar, bool oldLayout, bool saveAll) const {
    // Starts at 1, so deleted peals at index 0 are not written. Each buffer goes out in thread
    // order; ReadPeals puts all of them into buffer 1.
    for (unsigned b = 1; b < BufferCount(); ++b) {
        if (b != m_nBuffer && !saveAll) continue;
        for (NodeNumber n = Leftmost(m_roots[b]); n != 0; n = m_nodes[n].Next)
            if (CPeal* peal = m_nodes[n].Peal.get()) peal->Exchange(ar, oldLayout);
    }
}

}  // namespace chimelog
