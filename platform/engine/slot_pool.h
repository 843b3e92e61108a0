// platform/engine/slot_pool.h — slots that are reused: the tables behind objects, components, routines and
// tweens.
//
// take() hands out the most recently given-back slot (or a new one at the end); give() returns one. Indices
// stay valid for the pool's life (the slots are never moved out of their index), so a handle is an index
// plus the slot's own generation, which the slot type keeps and its owner checks. What a given-back slot
// still holds is the owner's business: take() does not reset it. Growing to a size reached before allocates
// nothing (the free list keeps its capacity), so a steady game allocates no memory here in its frames.
#pragma once

#include <cstdint>
#include <vector>

namespace gb {

template <class T>
class SlotPool {
public:
    // `reserved` slots at the start are never handed out (index 0: the null handle).
    explicit SlotPool(uint32_t reserved = 0) : slots_(reserved) {}

    uint32_t take() {
        if (!free_.empty()) {
            uint32_t i = free_.back();
            free_.pop_back();
            return i;
        }
        slots_.emplace_back();
        return static_cast<uint32_t>(slots_.size() - 1);
    }
    void give(uint32_t i) { free_.push_back(i); }

    T& operator[](uint32_t i) { return slots_[i]; }
    const T& operator[](uint32_t i) const { return slots_[i]; }
    // Every slot made so far, in use or not.
    size_t size() const { return slots_.size(); }
    void reserve(size_t n) {
        slots_.reserve(n);
        free_.reserve(n);
    }
    auto begin() { return slots_.begin(); }
    auto end() { return slots_.end(); }
    auto begin() const { return slots_.begin(); }
    auto end() const { return slots_.end(); }

private:
    std::vector<T> slots_;
    std::vector<uint32_t> free_;
};

}  // namespace gb
