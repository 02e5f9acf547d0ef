/*
 * Checks the file loader and its disk cache, from the path worked out for an address to retries
 * after a failure. Each address gets a folder of its own holding the current version, and
 * replacing a copy means deleting that folder, so much of the testing is about which folder is
 * chosen. Loads are started through a helper that records the completion callback, and the test
 * then plays the server by answering or failing the request. A cached copy is normally read on a
 * later frame, so tests step frames to see it arrive.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "AppFixture.h"
#include "app/WWWLoad.h"
#include "app/WWWLoadElement.h"
#include "app/WWWLoader.h"

namespace fs = std::filesystem;

namespace {

// A missing file gives an empty string rather than an error, so a comparison with the expected
// text fails cleanly. Binary mode keeps the bytes exact.
std::string lire(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
// Creates the parent folders first, because opening a file for writing does not. The temporary
// stream closes at the end of the statement, so the content is on disk when the function returns.
void ecrire(const std::string& p, const std::string& s) {
    fs::create_directories(fs::path(p).parent_path());
    std::ofstream(p, std::ios::binary) << s;
}
// Moves the file's write time into the past, which lets the tests reach the 300 hour limit without
// waiting. Fractions such as 299.9 are kept until the final conversion to the file clock's ticks.
void vieillir(const std::string& p, double heures) {
    fs::last_write_time(p, fs::file_time_type::clock::now() -
                               std::chrono::duration_cast<fs::file_time_type::duration>(
                                   std::chrono::duration<double, std::ratio<3600>>(heures)));
}

// Whether child is strictly inside parent.
bool dedans(const std::string& child, const std::string& parent) {
    // Works on the text of the paths alone, so nothing has to exist on disk. For parent /c, child
    // /c/a/b gives a/b and passes, /c itself gives a dot and fails, and /c/../x gives ../x and
    // fails.
    const auto rel = fs::path(child).lexically_normal().lexically_relative(fs::path(parent).lexically_normal());
    return !rel.empty() && *rel.begin() != ".." && *rel.begin() != ".";
}

class WWWLoadTest : public AppFixture {
protected:
    // What the completion callback delivered. avecDownload separates a callback with a download
    // from one with a null pointer, which usually means failure but is also what a preload of a
    // valid copy gives.
    struct Fin {
        int appels = 0;
        bool avecDownload = false;
        std::string corps;
        bool depuisCache = false;
    };
    // The callback holds fin by reference, so the caller's Fin has to outlive the load. The body
    // is copied out during the callback rather than keeping the download pointer.
    std::shared_ptr<WWWLoad> charger(const std::string& url, Fin& fin, bool save = true, bool force = false,
                                     bool preload = false) {
        return WWWLoader::Load(url, WWWLoadElement::OnComplete::lambda([&fin](const WWWDownload* d) {
                                   ++fin.appels;
                                   fin.avecDownload = d != nullptr;
                                   if (d) {
                                       fin.corps = d->body;
                                       fin.depuisCache = d->fromCache;
                                   }
                               }),
                               {}, save, force, preload);
    }
};

TEST_F(WWWLoadTest, CacheLayoutOfOrdinaryAddresses) {
    struct Cas {
        const char* url;
        const char* dossier;
        const char* fichier;
        const char* version;
    };
    // A _E suffix gives the version and the file name, so bg_E12.jpg becomes bg/12.jpg. A query
    // does the same once its punctuation is removed: ?v=3&x=1 is stored as v3x1.txt. The name
    // splits at its first dot, so a.b.png has the extension .b.png, and at its first _E, so
    // x_Eab_E2 has version ab_E2. Fragments are dropped and percent codes stay undecoded.
    const Cas cas[] = {
        {"http://h/img/lvl/bg_E12.jpg", "img/lvl/bg", "img/lvl/bg/12.jpg", "12"},
        {"http://h/t/fr.txt?v=3&x=1", "t/fr", "t/fr/v3x1.txt", "?v=3&x=1"},
        {"http://h/snd/theme.mp3", "snd/theme", "snd/theme/no_version.mp3", "no_version"},
        {"https://h:8080/a.b.png", "a", "a/no_version.b.png", "no_version"},
        {"http://h/x_Eab_E2.png", "x", "x/ab_E2.png", "ab_E2"},
        {"http://h/m/musiques/cbr/t15.mp3#frag", "m/musiques/cbr/t15", "m/musiques/cbr/t15/no_version.mp3",
         "no_version"},
        {"http://h/caf%C3%A9/n", "caf%C3%A9/n", "caf%C3%A9/n/no_version", "no_version"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.url);
        const auto e = WWWLoadElement::Calculer(c.url);
        ASSERT_TRUE(e.cacheable);
        EXPECT_EQ(e.fileFolder, cache() + "/" + c.dossier);
        EXPECT_EQ(e.filePath, cache() + "/" + c.fichier);
        EXPECT_EQ(e.version, c.version);
    }
    EXPECT_FALSE(WWWLoadElement::Calculer("img/bg.png").urlValide);
    EXPECT_FALSE(WWWLoadElement::Calculer("http:///bg.png").urlValide);
    EXPECT_EQ(WWWLoadElement::ToValidFileName("?a=1&b"), "a1b");
}

TEST_F(WWWLoadTest, HostileAddressesStayInsideTheirOwnFolder) {
    // A very long query, which would make a file name far too long for a file system if it were
    // used whole.
    const std::string longue = "http://h/t/fr.txt?" + std::string(5000, 'q');
    const char* hostiles[] = {"http://h/.png",          "http://h/_E3.jpg",     "http://h/img/_E3.jpg",
                              "http://h/img/?v=/../x",  "http://h/a/../../b",   "http://h/t/../x.txt",
                              "http://h/img/",          "http://h/a/./b.png",   "http://h/%2e%2e/b.png",
                              "http://h/a\\..\\..\\b",  "http://h/.",           "http://h/..",
                              "http://h/t/..%2Fx.txt?v=/etc/passwd"};
    std::vector<std::string> urls(std::begin(hostiles), std::end(hostiles));
    urls.push_back(longue);
    for (const auto& url : urls) {
        SCOPED_TRACE(url);
        // Files that must survive: beside the cache, at its root, and in a
        // neighbour's folder.
        ecrire(racine() + "/prefs.json", "{}");
        ecrire(cache() + "/garde.txt", "root");
        ecrire(cache() + "/img/voisin/no_version.png", "neighbour");
        const auto e = WWWLoadElement::Calculer(url);
        ASSERT_TRUE(e.cacheable);
        // The folder must be strictly below the cache root. If it were the root itself, replacing
        // one copy would delete all the others, including garde.txt.
        EXPECT_TRUE(dedans(e.fileFolder, cache()));
        EXPECT_TRUE(dedans(e.filePath, e.fileFolder));
        // The file sits directly in its folder, so removing that folder removes the copy and
        // leaves no level in between.
        EXPECT_EQ(fs::path(e.filePath).parent_path().lexically_normal(), fs::path(e.fileFolder).lexically_normal());
        // The 5000 character query has to be shortened to meet this limit.
        EXPECT_LE(fs::path(e.filePath).filename().string().size(), 120u);

        Fin fin;
        // Saving and forcing are both on, so the load deletes the address's folder and then writes
        // a new file. That is when a badly chosen path would damage the neighbouring files.
        charger(url, fin, true, true);
        repondre("body");
        EXPECT_EQ(fin.appels, 1);
        EXPECT_EQ(lire(e.filePath), "body");
        EXPECT_EQ(lire(racine() + "/prefs.json"), "{}");
        EXPECT_EQ(lire(cache() + "/garde.txt"), "root");
        EXPECT_EQ(lire(cache() + "/img/voisin/no_version.png"), "neighbour");
    }
}

TEST_F(WWWLoadTest, UnversionedCopyIsStaleFromThreeHundredHours) {
    struct Cas {
        const char* url;
        double heures;
        bool valide;
    };
    // The limit is inclusive: 299.9 hours is still good and 300.0 is not. Copies with a version,
    // from a suffix or a query, do not age and are still valid at 5000 hours.
    const Cas cas[] = {
        {"http://h/a/b.txt", 0, true},         {"http://h/a/b.txt", 299.9, true},
        {"http://h/a/b.txt", 300.0, false},    {"http://h/a/b.txt", 301, false},
        {"http://h/a/b_E4.txt", 5000, true},   {"http://h/a/b.txt?v=2", 5000, true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::string(c.url) + " " + std::to_string(c.heures));
        const auto e = WWWLoadElement::Calculer(c.url);
        ecrire(e.filePath, "x");
        vieillir(e.filePath, c.heures);
        EXPECT_EQ(WWWLoadElement::IsAvailableInCache(c.url), c.valide);
        // The same address with its folder gone must be reported as absent, which also leaves a
        // clean start for the next case.
        fs::remove_all(e.fileFolder);
        EXPECT_FALSE(WWWLoadElement::IsAvailableInCache(c.url));
    }
}

TEST_F(WWWLoadTest, DownloadSavesThenLaterLoadsReadTheCopy) {
    Fin fin;
    charger("http://h/a/b.txt", fin);
    ASSERT_EQ(nbRequetes(), 1u);
    EXPECT_EQ(http_->last()->request.url, "http://h/a/b.txt");
    repondre("hello");
    EXPECT_EQ(fin.appels, 1);
    EXPECT_EQ(fin.corps, "hello");
    EXPECT_FALSE(fin.depuisCache);
    EXPECT_EQ(lire(cache() + "/a/b/no_version.txt"), "hello");

    Fin deux;
    charger("http://h/a/b.txt", deux);
    EXPECT_EQ(deux.appels, 0) << "a cached copy is read on a later frame";
    frame();
    EXPECT_EQ(deux.appels, 1);
    EXPECT_EQ(deux.corps, "hello");
    EXPECT_TRUE(deux.depuisCache);
    // The request count has not moved, so the second load was served from disk.
    EXPECT_EQ(nbRequetes(), 1u);

    // Stale: the folder goes and the file is fetched again.
    vieillir(cache() + "/a/b/no_version.txt", 300);
    Fin trois;
    charger("http://h/a/b.txt", trois);
    // Checked before any reply: the stale folder is removed as the load starts, not when the new
    // file arrives.
    EXPECT_FALSE(fs::exists(cache() + "/a/b"));
    EXPECT_EQ(nbRequetes(), 2u);
    repondre("new");
    EXPECT_EQ(lire(cache() + "/a/b/no_version.txt"), "new");
}

TEST_F(WWWLoadTest, VersionSwitchAndForcedReloadDeleteTheFolder) {
    Fin a;
    charger("http://h/img/bg_E1.png", a);
    repondre("v1");
    // A second file in the same folder shows that a version change clears the whole folder, not
    // just the previous version's file.
    ecrire(cache() + "/img/bg/autre.png", "other");
    Fin b;
    charger("http://h/img/bg_E2.png", b);
    EXPECT_FALSE(fs::exists(cache() + "/img/bg/1.png"));
    EXPECT_FALSE(fs::exists(cache() + "/img/bg/autre.png"));
    repondre("v2");
    EXPECT_EQ(lire(cache() + "/img/bg/2.png"), "v2");

    Fin c;
    charger("http://h/img/bg_E2.png", c, true, true);
    EXPECT_FALSE(fs::exists(cache() + "/img/bg")) << "a forced reload deletes even a valid copy";
    EXPECT_EQ(nbRequetes(), 3u);
    repondre("v2b");
    EXPECT_EQ(c.corps, "v2b");

    // Without saving, nothing stays behind.
    Fin d;
    // Loads without saving, yet the version 2 folder is still deleted because the version changed,
    // and nothing takes its place.
    charger("http://h/img/bg_E3.png", d, false);
    repondre("v3");
    EXPECT_EQ(d.corps, "v3");
    EXPECT_FALSE(fs::exists(cache() + "/img/bg"));
}

TEST_F(WWWLoadTest, FourNetworkAttemptsThenOneFailure) {
    Fin fin;
    auto load = charger("http://h/a/b.txt", fin);
    // Each failure must trigger the next request at once: one request before the first failure,
    // two before the second, up to four. The callback stays silent until the last one.
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(nbRequetes(), static_cast<std::size_t>(i + 1));
        EXPECT_EQ(fin.appels, 0);
        echouer();
    }
    EXPECT_EQ(nbRequetes(), 4u);
    EXPECT_EQ(fin.appels, 1);
    EXPECT_FALSE(fin.avecDownload);
    // One line is logged for each failed attempt and a separate one when the load gives up.
    EXPECT_EQ(lignes("Loading file Error"), 4u);
    EXPECT_EQ(lignes("Erreur chargement du fichier"), 1u);
    EXPECT_TRUE(load->Termine());
    // Runs a few more frames to show that no late retry is posted after the load has finished.
    frame(3);
    EXPECT_EQ(nbRequetes(), 4u);
}

TEST_F(WWWLoadTest, HttpErrorStatusCountsAsAFailedAttempt) {
    Fin fin;
    charger("http://h/a/b.txt", fin);
    platform::HttpResponse r;
    // The exchange itself completed, so the 404 status alone is what makes the loader count a
    // failure and ask again.
    r.outcome = platform::HttpOutcome::Completed;
    r.status = 404;
    http_->reply(http_->last()->id, r);
    frame();
    EXPECT_EQ(nbRequetes(), 2u);
    repondre("ok");
    EXPECT_EQ(fin.corps, "ok");
    EXPECT_EQ(http_->requests()[0].request.timeouts.totalSeconds, WWWLoader::DELAI_MAX_SECONDES);
}

TEST_F(WWWLoadTest, InvalidAddressFailsWithoutNetwork) {
    Fin fin;
    // There is no scheme or host, so the load fails within the call, with a null download and no
    // frame needed.
    charger("textes/fr.txt", fin);
    EXPECT_EQ(fin.appels, 1);
    EXPECT_FALSE(fin.avecDownload);
    EXPECT_EQ(nbRequetes(), 0u);
}

TEST_F(WWWLoadTest, PreloadOfAValidCopyCompletesWithinTheCall) {
    const auto e = WWWLoadElement::Calculer("http://h/m/t.mp3");
    ecrire(e.filePath, "x");
    int progres = 0;
    int fin = 0;
    bool sansDownload = false;
    auto load = WWWLoader::Load(
        "http://h/m/t.mp3", WWWLoadElement::OnComplete::lambda([&](const WWWDownload* d) {
            ++fin;
            sansDownload = d == nullptr;
        }),
        WWWLoadElement::OnProgress::lambda([&](float p) { progres += p == 1.f; }), true, false, true);
    // No frame has run since Load, unlike an ordinary cached load, which completes on a later
    // frame.
    EXPECT_EQ(fin, 1);
    EXPECT_EQ(progres, 1);
    // The null download here means success: the copy is valid, and a preload has no need to read
    // it.
    EXPECT_TRUE(sansDownload);
    EXPECT_TRUE(load->Termine());
    EXPECT_EQ(nbRequetes(), 0u);

    // A preload of a missing copy downloads and hands the download.
    Fin f2;
    charger("http://h/m/u.mp3", f2, true, false, true);
    repondre("track");
    EXPECT_TRUE(f2.avecDownload);
    EXPECT_TRUE(WWWLoadElement::IsAvailableInCache("http://h/m/u.mp3"));
}

TEST_F(WWWLoadTest, AfterDisposeNoCallback) {
    Fin fin;
    auto load = charger("http://h/a/b.txt", fin);
    load->Dispose();
    // Disposing cancels the request in flight as well as silencing the callback.
    EXPECT_TRUE(http_->last()->aborted);
    frame(2);
    EXPECT_EQ(fin.appels, 0);

    repondre("x");  // cached copy for the next one
    Fin f2;
    charger("http://h/a/c.txt", f2);
    repondre("c");
    Fin f3;
    auto l3 = charger("http://h/a/c.txt", f3);
    // Disposed after the cached read was planned but before the frame that would do it, so that
    // pending read has to be dropped too.
    l3->Dispose();
    frame(2);
    EXPECT_EQ(f3.appels, 0);
}

TEST_F(WWWLoadTest, UnreadableCopyIsFetchedAgainWithoutCounting) {
    Fin fin;
    charger("http://h/a/b_E1.txt", fin);
    repondre("v1");
    Fin deux;
    // The copy still exists at this point, so the load plans to read it and posts no request yet.
    charger("http://h/a/b_E1.txt", deux);
    // The copy goes away before it is read.
    fs::remove(cache() + "/a/b/1.txt");
    frame();
    EXPECT_EQ(deux.appels, 0);
    ASSERT_EQ(nbRequetes(), 2u);
    EXPECT_EQ(lignes("Loading file Error"), 1u);
    // Three failures follow the failed read. If that read counted as an attempt, the third would
    // be the fourth failure and end the load, but one more request is still open and succeeds.
    for (int i = 0; i < 3; ++i) echouer();
    EXPECT_EQ(deux.appels, 0) << "the failed read was not an attempt";
    repondre("again");
    EXPECT_EQ(deux.corps, "again");
    EXPECT_EQ(lire(cache() + "/a/b/1.txt"), "again");
}

TEST_F(WWWLoadTest, FailedWriteCountsAsAFailedAttempt) {
    // A plain file where the folder must be: the write cannot succeed.
    ecrire(cache() + "/w", "blocker");
    Fin fin;
    charger("http://h/w/x.txt", fin);
    // All four downloads succeed, but each write fails, so saving is part of an attempt and the
    // same limit of four applies.
    for (int i = 0; i < 4; ++i) repondre("body");
    EXPECT_EQ(fin.appels, 1);
    EXPECT_FALSE(fin.avecDownload);
    EXPECT_EQ(nbRequetes(), 4u);
}

}  // namespace
