// The point history of one trail: a double-ended ring that keeps its storage.
// A trail adds a point at the front and retires one at the back every few
// frames for as long as it lives; a std::deque would allocate and free a
// block every few points, this ring only allocates when a trail grows longer
// than it has ever been.
#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <vector>

namespace VOREN {

template <typename T>
class VNRing {
public:
    template <typename Ring, typename Value>
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = Value*;
        using reference = Value&;

        Iterator(Ring* ring_, std::size_t i_) : ring(ring_), i(i_) {}
        reference operator*() const { return (*ring)[i]; }
        pointer operator->() const { return &(*ring)[i]; }
        Iterator& operator++() {
            ++i;
            return *this;
        }
        Iterator operator++(int) {
            Iterator old = *this;
            ++i;
            return old;
        }
        bool operator==(const Iterator& o) const { return i == o.i; }
        bool operator!=(const Iterator& o) const { return i != o.i; }

    private:
        Ring* ring;
        std::size_t i;
    };
    using iterator = Iterator<VNRing, T>;
    using const_iterator = Iterator<const VNRing, const T>;

    std::size_t size() const { return count; }
    std::size_t capacity() const { return slots.size(); }
    // Makes room for n points at once, so that a trail of that length never
    // allocates while it is flown.
    void reserve(std::size_t n) {
        if (n > slots.size()) Regrow(n);
    }
    bool empty() const { return count == 0; }
    void clear() {
        head = 0;
        count = 0;
    } // keeps the storage for the next run

    T& operator[](std::size_t i) { return slots[(head + i) % slots.size()]; }
    const T& operator[](std::size_t i) const { return slots[(head + i) % slots.size()]; }
    T& front() { return (*this)[0]; }
    const T& front() const { return (*this)[0]; }
    T& back() { return (*this)[count - 1]; }
    const T& back() const { return (*this)[count - 1]; }

    void push_front(const T& value) {
        Reserve(count + 1);
        head = (head + slots.size() - 1) % slots.size();
        slots[head] = value;
        ++count;
    }
    void push_back(const T& value) {
        Reserve(count + 1);
        slots[(head + count) % slots.size()] = value;
        ++count;
    }
    void pop_back() {
        if (count > 0) --count;
    }
    void pop_front() {
        if (count == 0) return;
        head = (head + 1) % slots.size();
        --count;
    }

    iterator begin() { return iterator(this, 0); }
    iterator end() { return iterator(this, count); }
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, count); }

private:
    void Reserve(std::size_t needed) {
        if (needed > slots.size()) Regrow(std::max(needed, slots.empty() ? std::size_t{16} : slots.size() * 2));
    }
    void Regrow(std::size_t size) {
        std::vector<T> grown(size);
        for (std::size_t i = 0; i < count; ++i) grown[i] = (*this)[i];
        slots.swap(grown);
        head = 0;
    }

    std::vector<T> slots;
    std::size_t head = 0;
    std::size_t count = 0;
};

} // namespace VOREN
