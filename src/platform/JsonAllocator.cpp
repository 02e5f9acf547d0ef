#include "platform/JsonAllocator.h"

#include <atomic>
#include <mutex>
#include <new>
#include <vector>

// Under the address sanitizer every block goes to the general allocator, so a
// use after free in JSON handling is still caught.
#if defined(__SANITIZE_ADDRESS__)
#define JSON_BLOCS_DIRECTS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define JSON_BLOCS_DIRECTS 1
#endif
#endif

namespace platform::jsonblocs {

namespace {

constexpr std::size_t kPas = 16;
constexpr std::size_t kClasses = 16;  // blocks up to 256 bytes
constexpr std::size_t kTailleChunk = 64 * 1024;

std::atomic<std::size_t> g_reserves{0};

#ifndef JSON_BLOCS_DIRECTS
// Chunks are never handed back: a block freed on another thread, or after its
// thread ended, still points into live memory. They stay reachable from here.
struct Chunks {
    std::mutex verrou;
    std::vector<void*> tous;
};
Chunks& chunks() {
    static Chunks* c = new Chunks;
    return *c;
}

struct Libre {
    Libre* suivant;
};

struct Reserve {
    Libre* libres[kClasses] = {};
    char* courant = nullptr;
    char* fin = nullptr;

    void* carver(std::size_t taille) {
        if (static_cast<std::size_t>(fin - courant) < taille) {
            // The tail of the old chunk is cut into free blocks of the classes it fits.
            while (static_cast<std::size_t>(fin - courant) >= kPas) {
                std::size_t c = static_cast<std::size_t>(fin - courant) / kPas;
                if (c > kClasses) c = kClasses;
                auto* l = reinterpret_cast<Libre*>(courant);
                l->suivant = libres[c - 1];
                libres[c - 1] = l;
                courant += c * kPas;
            }
            auto* chunk = static_cast<char*>(::operator new(kTailleChunk, std::align_val_t{kPas}));
            {
                std::lock_guard<std::mutex> garde(chunks().verrou);
                chunks().tous.push_back(chunk);
            }
            g_reserves.fetch_add(kTailleChunk, std::memory_order_relaxed);
            courant = chunk;
            fin = chunk + kTailleChunk;
        }
        void* bloc = courant;
        courant += taille;
        return bloc;
    }
};

thread_local Reserve t_reserve;
#endif

}  // namespace

void* Allouer(std::size_t octets) {
#ifndef JSON_BLOCS_DIRECTS
    if (octets != 0 && octets <= kPas * kClasses) {
        const std::size_t c = (octets + kPas - 1) / kPas;
        Reserve& r = t_reserve;
        if (Libre* l = r.libres[c - 1]) {
            r.libres[c - 1] = l->suivant;
            return l;
        }
        return r.carver(c * kPas);
    }
#endif
    return ::operator new(octets, std::align_val_t{kPas});
}

void Liberer(void* bloc, std::size_t octets) noexcept {
    if (!bloc) return;
#ifndef JSON_BLOCS_DIRECTS
    if (octets != 0 && octets <= kPas * kClasses) {
        const std::size_t c = (octets + kPas - 1) / kPas;
        auto* l = static_cast<Libre*>(bloc);
        Reserve& r = t_reserve;
        l->suivant = r.libres[c - 1];
        r.libres[c - 1] = l;
        return;
    }
#endif
    ::operator delete(bloc, std::align_val_t{kPas});
}

std::size_t OctetsReserves() { return g_reserves.load(std::memory_order_relaxed); }

}  // namespace platform::jsonblocs
