// core/ref.h — the one counted handle of the game: an object that several owners share (a board
// piece, a pool effect, a scene object) lives while any Ref points at it. Nobody calls delete on a
// counted object; dropping the last Ref does. Not for images: those belong to the image sets.
#pragma once

#include <cstddef>

class Counted {
public:
    virtual ~Counted() = default;
    int ref_count = 0;                       // handles that point here
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* p) : p_(p) { if (p_) ++p_->ref_count; }
    Ref(const Ref& o) : p_(o.p_) { if (p_) ++p_->ref_count; }
    Ref(Ref&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    ~Ref() { Drop(); }
    Ref& operator=(const Ref& o) { if (o.p_) ++o.p_->ref_count; Drop(); p_ = o.p_; return *this; }
    Ref& operator=(Ref&& o) noexcept { if (this != &o) { Drop(); p_ = o.p_; o.p_ = nullptr; } return *this; }
    Ref& operator=(std::nullptr_t) { Drop(); return *this; }
    T*   get() const { return p_; }
    T*   operator->() const { return p_; }
    T&   operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    bool operator==(const Ref& o) const { return p_ == o.p_; }
    bool operator==(const T* o) const { return p_ == o; }
    bool operator==(std::nullptr_t) const { return p_ == nullptr; }
private:
    void Drop() { if (p_ && --p_->ref_count == 0) delete p_; p_ = nullptr; }
    T* p_ = nullptr;
};
