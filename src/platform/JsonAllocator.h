#pragma once
#include <cstddef>
#include <cstdint>

// Under the address sanitizer the allocator poisons what it has not handed
// out, so a use after free of a JSON value is reported as one.
#if defined(__SANITIZE_ADDRESS__)
#define ZF_JSON_POISON 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZF_JSON_POISON 1
#endif
#endif
#ifdef ZF_JSON_POISON
#include <sanitizer/asan_interface.h>
#define ZF_JSON_HAND_OUT(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#define ZF_JSON_TAKE_BACK(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#else
#define ZF_JSON_HAND_OUT(p, n) ((void)(p), (void)(n))
#define ZF_JSON_TAKE_BACK(p, n) ((void)(p), (void)(n))
#endif

namespace platform {

// Small blocks for the decoded-JSON model. A reply of a few thousand objects
// makes as many small allocations again (each object, string and member
// vector); the general allocator spends a third of the decoding on them. This
// one cuts blocks in address order from per-thread chunks that live as long as
// the process and only counts them back, so a reply's tree lies in the order
// it is read and walked; a chunk is reused whole once all its blocks are back.
// A value kept from a reply keeps its chunk (64 KB) out of use until it goes.
namespace jsonblocs {
// The first fields of every chunk's header.
struct TeteChunk {
    const void* proprio;   // the reserve of the thread that carved it
    std::size_t vivants;   // blocks handed out less those that thread gave back
};
inline constexpr std::size_t kPas = 16;
inline constexpr std::size_t kPlusGrand = 256;  // larger blocks go to the general allocator
// Chunks are aligned on their size, so a block finds its chunk's header by masking.
inline constexpr std::size_t kTailleChunk = 64 * 1024;
// Under the address sanitizer a chunk whose blocks are all back waits behind
// this many newer chunks of its thread before it is cut again, so a freed
// block stays poisoned long enough for a late use to be caught.
#ifdef ZF_JSON_POISON
inline constexpr std::size_t kChunksEnQuarantaine = 16;
#else
inline constexpr std::size_t kChunksEnQuarantaine = 0;
#endif

// The calling thread's free room in its current chunk, read inline so most
// blocks are cut and given back without a call.
struct Fenetre {
    char* courant = nullptr;
    char* fin = nullptr;
    TeteChunk* chunk = nullptr;  // the current chunk (null until this thread cuts a block)
};
inline thread_local Fenetre t_fenetre;

void* AllouerAilleurs(std::size_t octets);
inline void* Allouer(std::size_t octets) {
    Fenetre& f = t_fenetre;
    const std::size_t taille = (octets + kPas - 1) & ~(kPas - 1);
    if (octets != 0 && octets <= kPlusGrand && static_cast<std::size_t>(f.fin - f.courant) >= taille) {
        void* bloc = f.courant;
        f.courant += taille;
        ++f.chunk->vivants;
        ZF_JSON_HAND_OUT(bloc, taille);
        return bloc;
    }
    return AllouerAilleurs(octets);
}

void LibererAilleurs(void* bloc, std::size_t octets) noexcept;
inline void Liberer(void* bloc, std::size_t octets) noexcept {
    // A block of an earlier chunk of this thread is only counted back; the
    // current chunk, other threads' chunks and large blocks take the call.
    const Fenetre& f = t_fenetre;
    if (bloc && f.chunk && octets != 0 && octets <= kPlusGrand) {
        auto* t = reinterpret_cast<TeteChunk*>(reinterpret_cast<std::uintptr_t>(bloc) & ~(kTailleChunk - 1));
        if (t != f.chunk && t->proprio == f.chunk->proprio) {
            ZF_JSON_TAKE_BACK(bloc, (octets + kPas - 1) & ~(kPas - 1));
            --t->vivants;
            return;
        }
    }
    LibererAilleurs(bloc, octets);
}

// Blocks carved so far, all threads together (bounded by the peak of live JSON).
std::size_t OctetsReserves();
// Blocks carved so far by the calling thread alone: what one thread's replies
// hold at their peak (and, under the address sanitizer, its quarantine).
std::size_t OctetsReservesDuFil();
}  // namespace jsonblocs

template <class T>
struct JsonAllocator {
    using value_type = T;
    JsonAllocator() noexcept = default;
    template <class U>
    JsonAllocator(const JsonAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        static_assert(alignof(T) <= 16, "the blocks are aligned on 16 bytes");
        return static_cast<T*>(jsonblocs::Allouer(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { jsonblocs::Liberer(p, n * sizeof(T)); }

    template <class U>
    bool operator==(const JsonAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace platform
