#include "platform/JsonAllocator.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <new>
#include <vector>

namespace platform::jsonblocs {

namespace {

std::atomic<std::size_t> g_reserves{0};

#ifdef ZF_JSON_POISON
constexpr bool kQuarantaine = true;
#else
constexpr bool kQuarantaine = false;
#endif

struct Reserve;

// A chunk hands out its blocks in address order and only counts them: a
// reply's tree is laid out in the order it is read and walked in that order
// again when it is freed, and a freed block is never written to. Once every
// block of a chunk is back, the whole chunk is reused.
struct alignas(64) Entete {
    TeteChunk tete;                        // first, so a block's mask finds it
    std::atomic<std::size_t> distants{0};  // blocks other threads gave back
};
constexpr std::size_t kDebut = sizeof(Entete);

// Chunks are never handed back to the system: a block freed after its thread
// ended still finds its header. They stay reachable from here.
struct Chunks {
    std::mutex verrou;
    std::vector<void*> tous;
    std::vector<const void*> reserves;  // every thread's, so none counts as leaked
};
Chunks& chunks() {
    static Chunks* c = new Chunks;
    return *c;
}

// One a thread, never destroyed, so a header's owner stays a valid address
// (and one no later thread gets) whatever thread frees the block.
struct Reserve {
    Entete* chunk = nullptr;  // where blocks are cut now; the free room is the thread's window
    // Chunks cut before the current one. Their blocks come back from any
    // thread, so the owner looks for one that is all back when it needs room,
    // whichever thread freed its last block.
    std::vector<Entete*> anciens;
    std::size_t octets = 0;  // chunks this thread carved

    static char* debut(Entete* e) { return reinterpret_cast<char*>(e) + kDebut; }
    static bool toutRevenu(const Entete* e) { return e->tete.vivants == e->distants.load(std::memory_order_acquire); }
    static void remettre(Entete* e) {
        e->tete.vivants = 0;
        e->distants.store(0, std::memory_order_relaxed);
    }

    Entete* prendre() {
        if (kQuarantaine) {
            // The oldest chunk all back that has enough newer ones behind it.
            for (std::size_t i = 0; i + kChunksEnQuarantaine < anciens.size(); ++i) {
                Entete* e = anciens[i];
                if (!toutRevenu(e)) continue;
                anciens.erase(anciens.begin() + static_cast<std::ptrdiff_t>(i));
                remettre(e);
                return e;
            }
        } else {
            for (std::size_t i = 0; i < anciens.size(); ++i) {
                Entete* e = anciens[i];
                if (!toutRevenu(e)) continue;
                anciens[i] = anciens.back();
                anciens.pop_back();
                remettre(e);
                return e;
            }
        }
        void* m = ::operator new(kTailleChunk, std::align_val_t{kTailleChunk});
        {
            std::lock_guard<std::mutex> garde(chunks().verrou);
            chunks().tous.push_back(m);
        }
        g_reserves.fetch_add(kTailleChunk, std::memory_order_relaxed);
        octets += kTailleChunk;
        auto* e = new (m) Entete{TeteChunk{this, 0}};
        ZF_JSON_TAKE_BACK(debut(e), kTailleChunk - kDebut);
        return e;
    }

    // The current chunk is all back: cut from its start again, so the next
    // reply finds it warm.
    void repartir() {
        remettre(chunk);
        t_fenetre.courant = debut(chunk);
    }

    void* carver(std::size_t taille) {
        if (!kQuarantaine && chunk && toutRevenu(chunk)) {
            // Full, but its blocks all came back meanwhile.
            repartir();
        } else {
            // The old chunk goes on counting until its last block is back.
            if (chunk) anciens.push_back(chunk);
            chunk = prendre();
            t_fenetre.courant = debut(chunk);
        }
        t_fenetre.fin = reinterpret_cast<char*>(chunk) + kTailleChunk;
        t_fenetre.chunk = &chunk->tete;
        void* bloc = t_fenetre.courant;
        t_fenetre.courant += taille;
        ++chunk->tete.vivants;
        ZF_JSON_HAND_OUT(bloc, taille);
        return bloc;
    }
};

Reserve* nouvelleReserve() {
    auto* r = new Reserve;
    std::lock_guard<std::mutex> garde(chunks().verrou);
    chunks().reserves.push_back(r);
    return r;
}

Reserve& reserve() {
    thread_local Reserve* r = nouvelleReserve();
    return *r;
}

}  // namespace

void* AllouerAilleurs(std::size_t octets) {
    // The window is too small: a new chunk, or one all back.
    if (octets != 0 && octets <= kPlusGrand) return reserve().carver((octets + kPas - 1) & ~(kPas - 1));
    return ::operator new(octets, std::align_val_t{kPas});
}

void LibererAilleurs(void* bloc, [[maybe_unused]] std::size_t octets) noexcept {
    if (!bloc) return;
    if (octets != 0 && octets <= kPlusGrand) {
        auto* e = reinterpret_cast<Entete*>(reinterpret_cast<std::uintptr_t>(bloc) & ~(kTailleChunk - 1));
        ZF_JSON_TAKE_BACK(bloc, (octets + kPas - 1) & ~(kPas - 1));
        Reserve& r = reserve();
        if (e->tete.proprio == &r) {
            --e->tete.vivants;
            if (!kQuarantaine && e == r.chunk && Reserve::toutRevenu(e)) r.repartir();
        } else {
            // Another thread's chunk: counted there, reused once its own thread
            // needs room and sees every block back.
            e->distants.fetch_add(1, std::memory_order_release);
        }
        return;
    }
    ::operator delete(bloc, std::align_val_t{kPas});
}

std::size_t OctetsReserves() { return g_reserves.load(std::memory_order_relaxed); }

std::size_t OctetsReservesDuFil() { return reserve().octets; }

}  // namespace platform::jsonblocs
