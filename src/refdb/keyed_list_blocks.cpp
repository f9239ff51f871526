/*
 * Serves record reads from block-sized copies of a data file. RecordAt checks through Fetch that
 * the offset holds a byte, then sets the one shared reader there, whose Read goes from block to
 * block through Fetch as well. Fetch looks among the kept blocks, then at the last one read,
 * before it asks the source for the file.
 */
#include "refdb/keyed_list_blocks.h"

#include <algorithm>
#include <cstring>

namespace chimelog {

const DataFileBlocks::Block& DataFileBlocks::Fetch(std::size_t number, Source& source) {
    if (number < m_kept.size() && m_kept[number].Bytes) return m_kept[number];
    if (number == m_lastNumber) return m_last;
    fw::File& file = source.OpenFile();
    m_path = file.GetFilePath();
    Block block{std::make_unique<std::uint8_t[]>(m_blockBytes), 0};
    file.Seek(static_cast<std::int64_t>(number * m_blockBytes));
    // One read may give fewer bytes than asked; going on until zero makes a short Length mean the
    // file's end, which Reader::Read relies on to stop.
    while (block.Length < m_blockBytes) {
        const std::size_t n = file.Read(block.Bytes.get() + block.Length, m_blockBytes - block.Length);
        if (n == 0) break;
        block.Length += n;
    }
    if (block.Length == m_blockBytes && m_keptBytes + m_blockBytes <= kMaxKeptBytes) {
        if (m_kept.size() <= number) m_kept.resize(number + 1);
        m_keptBytes += m_blockBytes;
        m_kept[number] = std::move(block);
        return m_kept[number];
    }
    m_last = std::move(block);
    m_lastNumber = number;
    return m_last;
}

fw::File* DataFileBlocks::RecordAt(std::int64_t offset, Source& source) {
    // The block the file ended in at the last read may have grown since.
    m_lastNumber = static_cast<std::size_t>(-1);
    if (offset < 0) return nullptr;
    const auto at = static_cast<std::size_t>(offset);
    // With 32768-byte blocks, offset 40000 is byte 7232 of block 1, so that block must hold at
    // least 7233 bytes.
    if (Fetch(at / m_blockBytes, source).Length <= at % m_blockBytes) return nullptr;
    m_reader.Start(at, source);
    return &m_reader;
}

void DataFileBlocks::Drop() {
    std::vector<Block>().swap(m_kept);
    m_keptBytes = 0;
    m_last = Block{};
    m_lastNumber = static_cast<std::size_t>(-1);
}

void DataFileBlocks::Reader::Start(std::size_t at, Source& source) {
    m_at = at;
    m_source = &source;
    if (GetFilePath() != m_blocks.m_path) SetFilePath(m_blocks.m_path);
}

std::size_t DataFileBlocks::Reader::Read(void* buffer, std::size_t count) {
    auto* out = static_cast<std::uint8_t*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        const std::size_t within = m_at % m_blocks.m_blockBytes;
        // The next Fetch may resize m_kept or replace m_last, so this reference serves only for
        // the current pass.
        const Block& block = m_blocks.Fetch(m_at / m_blocks.m_blockBytes, *m_source);
        if (block.Length <= within) break;
        const std::size_t n = std::min(count - done, block.Length - within);
        std::memcpy(out + done, block.Bytes.get() + within, n);
        done += n;
        m_at += n;
        if (block.Length < m_blocks.m_blockBytes) break;  // the file's end
    }
    return done;
}

}  // namespace chimelog
