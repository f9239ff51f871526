// PealBuffers: the peal book's peals and buffers. Every peal sits in a numbered node (its
// record number); each buffer is a threaded binary search tree of nodes in peal order.
// Buffer 0 holds deleted peals, 1 is the main list, 2 and up hold selections and
// transfers. A node is in at most one buffer. Moves relink subtrees, never copy peals.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "book/peal_node_store.h"
#include "framework/archive.h"
#include "peals/peal.h"
#include "peals/peal_file.h"

namespace chimelog {

class PealBuffers {
public:
    PealBuffers();
    virtual ~PealBuffers();
    PealBuffers(const PealBuffers&) = delete;
    PealBuffers& operator=(const PealBuffers&) = delete;

    CPealNode& Node(NodeNumber n) { return m_nodes[n]; }
    const CPealNode& Node(NodeNumber n) const { return m_nodes[n]; }
    // The node's peal, or nullptr for node 0, a node out of range or a cleared node.
    CPeal* PealOf(NodeNumber n) const {
        return n == 0 || n >= m_nodes.Size() ? nullptr : m_nodes[n].Peal.get();
    }

    // Tree operations.
    // Inserts the nodes lo to hi into the buffer's tree, middle first, then each half in the
    // same way; with hi = 0 only lo. A node holding no peal is passed over. A range already
    // in peal order going into an empty buffer is linked straight into that same tree.
    void InsertRange(NodeNumber lo, NodeNumber hi, unsigned buffer);
    // The same insertion, each node placed by a descent from the root.
    void InsertRangeByDescent(NodeNumber lo, NodeNumber hi, unsigned buffer);
    void InsertNode(NodeNumber node, unsigned buffer) { InsertRange(node, 0, buffer); }
    // Takes the node with its whole subtree out of whatever tree holds it and hangs it into
    // the buffer's tree, placed by the node's own peal.
    void MoveSubtree(NodeNumber node, unsigned buffer);
    // The same move with the place found by the nodes' places in peal order instead of by
    // their peals, so that the descent reads no peal: places[n] is node n's place, or, with
    // places empty, n itself where the nodes of every tree involved are numbered in peal
    // order. The trees end exactly as MoveSubtree leaves them while the places agree with
    // the peals' order over every node of the trees involved.
    void MoveSubtree(NodeNumber node, unsigned buffer, std::span<const std::uint32_t> places);
    // Destroys the peals of the subtree; the nodes stay.
    void DestroyPeals(NodeNumber node);
    // The node, then its old left subtree, then its old right subtree. Each node's child
    // links are read before the action runs on it, so the action may relink the node.
    void ForEachNode(NodeNumber node, const std::function<void(NodeNumber)>& action);
    NodeNumber Leftmost(NodeNumber node) const;
    NodeNumber Rightmost(NodeNumber node) const;
    // Visits each node along the thread from first, in peal order, while it brings into
    // the processor's cache the peal of the node far steps on and, when ringers, the
    // ringers of the peal near steps on (near below far, so that its peal has arrived). A
    // loaded book's nodes are numbered in peal order, so the walk reads memory in order.
    template <class Visit>
    void WalkThreadFetchingAhead(NodeNumber first, int far, int near, bool ringers, Visit&& visit) const {
        NodeNumber farNode = first, nearNode = first;
        for (int i = 0; i < far && farNode != 0; ++i) farNode = Node(farNode).Next;
        for (int i = 0; i < near && nearNode != 0; ++i) nearNode = Node(nearNode).Next;
        for (NodeNumber n = first; n != 0; n = Node(n).Next) {
            if (farNode != 0) {
                if (const CPeal* later = PealOf(farNode)) __builtin_prefetch(later);
                farNode = Node(farNode).Next;
            }
            if (nearNode != 0) {
                if (ringers)
                    if (const CPeal* soon = PealOf(nearNode)) __builtin_prefetch(soon->m_ringers.data());
                nearNode = Node(nearNode).Next;
            }
            visit(n);
        }
    }
    // Up to n steps along the thread, stopping at the last (or first) node.
    NodeNumber Step(NodeNumber node, std::uint32_t n, bool forward) const;

    unsigned BufferCount() const { return static_cast<unsigned>(m_roots.size()); }
    bool IsBuffer(unsigned b) const { return b < m_roots.size(); }
    // The current peal of a buffer; 0 for a buffer that does not exist.
    NodeNumber CurrentOf(unsigned b) const { return IsBuffer(b) ? m_current[b] : 0; }
    NodeNumber CurrentNode() const { return CurrentOf(m_nBuffer); }
    CPeal* CurrentPeal() const { return PealOf(CurrentNode()); }
    // The number of peals in a subtree, and in a buffer's tree.
    std::uint32_t SizeOf(NodeNumber node) const;
    std::uint32_t BufferSize(unsigned b) const;
    // The node's place in its buffer, from 1 in peal order; 0 for node 0. Along one path
    // to the root, so that a large book answers as fast as a small one.
    std::uint32_t RankOf(NodeNumber node) const;
    // The buffer's node at a place from 1; 0 when there is none.
    NodeNumber NodeAtRank(unsigned b, std::uint32_t rank) const;
    // The nodes of a buffer in peal order.
    std::vector<NodeNumber> BufferNodes(unsigned b) const;

    // Empties the book: every peal and node destroyed, buffers 0 and 1 left, both empty,
    // the count 0 and buffer 1 current.
    void EmptyBook();
    // Adds a peal in a new node numbered m_nCount + 1, in no buffer; the peal takes the
    // node's number as its record number.
    NodeNumber AddNode(std::unique_ptr<CPeal> peal);

    // The buffer commands, on the data alone. Each returns whether it changed anything.
    bool SwapBuffers();     // buffer m_nBuffer with the next one
    bool RotateBuffers();   // buffer 1 to the end
    bool CombineBuffers();  // buffer m_nBuffer + 1 into buffer 1
    bool ClearBuffer();     // destroys the current buffer's peals
    bool AllBuffers();      // every buffer from 2 into buffer 1
    bool UndeleteBuffer();  // the deleted peals become buffer 1
    // New: the peal goes into buffer 1 in a new node and becomes buffer 1's current peal.
    // The current buffer stays the one of the window the user works in.
    NodeNumber NewPeal(std::unique_ptr<CPeal> peal);
    // The current peal goes to buffer 0, or with Transfer to buffer m_nBuffer + 1 (made
    // when missing), which takes it as its current peal.
    bool DeletePeal();
    bool TransferPeal();
    bool StepCurrent(std::uint32_t n, bool forward);
    bool TopPeal();
    bool BottomPeal();
    // Walks down the current buffer's tree towards the date (day sequence 1) and stops on
    // the last node reached.
    bool GotoDate(DateNumber date);

    // The peal file. Reading empties the book first and numbers the peals by position;
    // writing puts out, buffer by buffer from 1, the current buffer's peals or with saveAll
    // every buffer's, each in peal order.
    // What the read met besides its peals goes into report, when given.
    void ReadPeals(fw::Archive& ar, bool oldLayout, PealFileReport* report = nullptr);
    void WritePeals(fw::Archive& ar, bool oldLayout, bool saveAll) const;

    std::uint32_t m_nCount = 0;         // the number of nodes, and the highest record number
    std::vector<NodeNumber> m_current;  // per buffer: its current peal
    std::vector<NodeNumber> m_roots;    // per buffer: the root of its tree
    std::uint16_t m_nBuffer = 1;        // the current buffer

private:
    void InsertOne(NodeNumber n, unsigned buffer);
    // Changes the sizes of a node and of every node above it.
    void AddToSizes(NodeNumber from, std::int64_t change);
    // Whether the buffer is empty and lo to hi all hold peals, each before the next.
    bool InRangeInOrder(NodeNumber lo, NodeNumber hi, unsigned buffer) const;
    // Makes the buffer's empty tree of lo to hi, each holding a peal after the one before:
    // the tree the descent would make, threaded lo to hi.
    void LinkRange(NodeNumber lo, NodeNumber hi, unsigned buffer);
    // Links lo to hi (in order) as a balanced subtree under the parent; returns its root.
    NodeNumber BuildRange(NodeNumber lo, NodeNumber hi, NodeNumber parent);
    // The parent under which a node with this peal hangs in the buffer's non-empty tree, and
    // whether it goes to its right.
    NodeNumber FindParent(const CPeal& peal, unsigned buffer, bool& right) const;
    // MoveSubtree with a descent that sends a node to the right where goesRight(parent) holds.
    template <class GoesRight>
    void MoveSubtreeBy(NodeNumber node, unsigned buffer, GoesRight goesRight);
    bool RemovePeal(unsigned target);
    void CombineInto1(unsigned b);
    void RemoveBuffer(unsigned b);

    PealNodeStore m_nodes;
};

}  // namespace chimelog
