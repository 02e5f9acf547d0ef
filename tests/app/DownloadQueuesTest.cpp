/*
 * Checks the queues that download texts, pictures and music one item at a time, the pool that
 * spreads pictures over several queues, and the direct load of a level picture. A test queues
 * items, starts the queue itself or lets the last argument of AddToLoad do it, then plays the
 * server by answering the latest request. A cached copy spares the request, and a download is
 * given up after its fourth failed attempt.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "AppFixture.h"
#include "app/ImageLoader.h"
#include "app/ImagesLoader.h"
#include "app/MusicLoader.h"
#include "app/RawLoader.h"
#include "platform/ImageCodec.h"

namespace fs = std::filesystem;

namespace {

void copieEnCache(const std::string& url, const std::string& corps = "x") {
    // The loader itself works out where the copy belongs, so the file lies where the queue will
    // look for it.
    const auto e = WWWLoadElement::Calculer(url);
    fs::create_directories(e.fileFolder);
    // The temporary stream closes at the end of the statement, so the file is fully written before
    // a queue reads it.
    std::ofstream(e.filePath, std::ios::binary) << corps;
}

class DownloadQueuesTest : public AppFixture {
protected:
    std::vector<std::string> recus;
    RawLoader::OnComplete noter(const std::string& tag) {
        return RawLoader::OnComplete::lambda(
            [this, tag](const std::optional<std::string>& t) { recus.push_back(tag + ":" + (t ? *t : "<none>")); });
    }
};

TEST_F(DownloadQueuesTest, CachedPreloadsRunThroughInsideStart) {
    int fini = 0;
    MusicLoader q(platform::Callback::lambda([&] { ++fini; }));
    for (int i = 0; i < 3; ++i) {
        const std::string url = "http://h/m/t" + std::to_string(i) + ".mp3";
        copieEnCache(url);
        // With the last argument false nothing runs until Start, so the three items go through in
        // a single run.
        q.AddToPreload(url, {}, {}, true, false, false);
    }
    q.Start();
    // No frame was run and no reply given: with every copy on the device, the whole queue has
    // finished by the time Start returns.
    EXPECT_EQ(fini, 1);
    EXPECT_FALSE(q.IsLoading);
    EXPECT_TRUE(q.IsDone);
    EXPECT_EQ(q.Progress, 1.f);
    EXPECT_EQ(q.toLoad, 0);
    EXPECT_FALSE(q.loaderActu);
    q.AddToPreload("http://h/m/t0.mp3", {}, {}, true, false, false);
    q.Start();
    EXPECT_EQ(fini, 2) << "the queue can run again";
    EXPECT_EQ(nbRequetes(), 0u);
}

TEST_F(DownloadQueuesTest, RawQueueIsSerialAndStartsWithinTheCall) {
    RawLoader q;
    q.AddToLoad("http://h/t/a.txt", noter("a"), {}, true, false, true);
    ASSERT_EQ(nbRequetes(), 1u) << "a text queue starts at once";
    q.AddToLoad("http://h/t/b.txt", noter("b"), {}, true, false, true);
    EXPECT_EQ(nbRequetes(), 1u) << "one download at a time";
    repondre("A");
    ASSERT_EQ(nbRequetes(), 2u);
    EXPECT_EQ(http_->last()->request.url, "http://h/t/b.txt");
    // The first attempt and three more all fail. After the fourth failure b completes without a
    // text, once.
    echouer();
    echouer();
    echouer();
    echouer();
    EXPECT_EQ(recus, (std::vector<std::string>{"a:A", "b:<none>"}));
}

TEST_F(DownloadQueuesTest, RemovingTheCurrentItemKeepsTheRunGoing) {
    int fini = 0;
    std::vector<float> progres;
    RawLoader q(platform::Callback::lambda([&] { ++fini; }),
                platform::Delegate<float>::lambda([&](float p) { progres.push_back(p); }));
    q.AddToLoad("http://h/t/a.txt", noter("a"), {}, true, false, false);
    q.AddToLoad("http://h/t/b.txt", noter("b"), {}, true, false, false);
    q.AddToLoad("http://h/t/c.txt", noter("c"), {}, true, false, false);
    q.Start();
    // The request for a is already out and is still the one answered below. Its reply only moves
    // the queue on to b; the completion of a is not called.
    q.Remove(std::string("http://h/t/a.txt"));  // the current one
    q.Remove(std::string("http://h/t/c.txt"));  // a waiting one
    // InQueue counts the waiting items without the current one, so b alone is left. toLoad keeps
    // the three items of the run, removed or not.
    EXPECT_EQ(q.InQueue(), 1);
    EXPECT_EQ(q.toLoad, 3);
    repondre("A");
    EXPECT_TRUE(recus.empty());
    EXPECT_LT(q.Progress, 1.f);
    EXPECT_EQ(http_->last()->request.url, "http://h/t/b.txt");
    repondre("B");
    EXPECT_EQ(recus, (std::vector<std::string>{"b:B"}));
    EXPECT_EQ(fini, 1);
    ASSERT_FALSE(progres.empty());
    // The progress still ends on exactly 1, although two of the three items were removed on the
    // way.
    EXPECT_EQ(progres.back(), 1.f);
}

TEST_F(DownloadQueuesTest, RemoveByCompletionAndPrioritizeTheLaterDuplicate) {
    RawLoader q;
    auto a = noter("a");
    q.AddToLoad("http://h/t/0.txt", noter("0"), {}, true, false, false);
    q.AddToLoad("http://h/t/x.txt", noter("x1"), {}, true, false, false);
    q.AddToLoad("http://h/t/y.txt", a, {}, true, false, false);
    q.AddToLoad("http://h/t/x.txt", noter("x2"), {}, true, false, false);
    // The queue goes from 0, x1, y, x2 to x2, 0, x1, y: the later of the two equal addresses moves
    // to the front and the others keep their order.
    q.Prioritize("http://h/t/x.txt");
    EXPECT_EQ(q.queue.front().url, "http://h/t/x.txt");
    // An item is found by its completion, hence the delegate kept in a to be passed again; y
    // leaves and three items remain.
    q.Remove(a);
    EXPECT_EQ(q.InQueue(), 3);
    q.Start();
    repondre("X");
    repondre("O");
    repondre("X");
    EXPECT_EQ(recus, (std::vector<std::string>{"x2:X", "0:O", "x1:X"}));
}

TEST_F(DownloadQueuesTest, ImageAndMusicQueuesStartOnceAHundredthLater) {
    ImageLoader q;
    q.AddToLoad("http://h/i/a.png", {}, {}, true, false, true);
    q.AddToLoad("http://h/i/b.png", {}, {}, true, false, true);
    // Adding does not start these queues within the call, unlike the text queue. Two frames later
    // a single request is out, as b.png waits for a.png.
    EXPECT_EQ(nbRequetes(), 0u);
    frame(2);
    EXPECT_EQ(nbRequetes(), 1u);
    MusicLoader m;
    m.AddToLoad("http://h/m/a.mp3", {}, {}, true, false, true);
    EXPECT_EQ(nbRequetes(), 1u);
    frame(2);
    // The music queue does not wait for the picture queue, whose first request is still
    // unanswered.
    EXPECT_EQ(nbRequetes(), 2u);
}

TEST_F(DownloadQueuesTest, FallbacksOfFailedDownloads) {
    ImageLoader q;
    TexturePtr t;
    q.AddToLoad("http://h/i/a.png", ImageLoader::OnComplete::lambda([&](const TexturePtr& x) { t = x; }), {}, true,
                false, false);
    q.Start();
    // Once the four attempts are used up, the completion gets a 1 x 1 picture, not a null pointer.
    for (int i = 0; i < 4; ++i) echouer();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->width(), 1);
    EXPECT_EQ(t->height(), 1);

    // A real picture comes through decoded.
    platform::PixelImage img(3, 2, {255, 0, 0, 255});
    auto png = platform::encodePng(img);
    ASSERT_TRUE(png);
    // Emptied so that the next check can't pass on the texture of the previous download.
    t.reset();
    q.AddToLoad("http://h/i/b.png", ImageLoader::OnComplete::lambda([&](const TexturePtr& x) { t = x; }), {}, true,
                false, false);
    q.Start();
    repondre(*png);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->width(), 3);

    // Bytes that are no picture: the 1 x 1 fallback, and no copy kept.
    t.reset();
    q.AddToLoad("http://h/i/c_E2.png", ImageLoader::OnComplete::lambda([&](const TexturePtr& x) { t = x; }), {}, true,
                false, false);
    q.Start();
    repondre("not a png");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->width(), 1);
    EXPECT_FALSE(WWWLoadElement::IsAvailableInCache("http://h/i/c_E2.png"));

    MusicLoader m;
    int appels = 0;
    m.AddToLoad("http://h/m/a.mp3", MusicLoader::OnComplete::lambda([&](const std::shared_ptr<AudioClip>& c) {
                    ++appels;
                    EXPECT_FALSE(c);
                }),
                {}, true, false, false);
    m.Start();
    for (int i = 0; i < 4; ++i) echouer();
    EXPECT_EQ(appels, 1);
}

TEST_F(DownloadQueuesTest, DisposedQueueIgnoresEverything) {
    RawLoader q;
    q.AddToLoad("http://h/t/a.txt", noter("a"), {}, true, false, true);
    q.Dispose();
    EXPECT_TRUE(http_->last()->aborted);
    q.AddToLoad("http://h/t/b.txt", noter("b"), {}, true, false, true);
    q.Start();
    frame(2);
    // The one request is that of a.txt, sent before Dispose and aborted by it. Neither the
    // automatic start nor the explicit one sends another.
    EXPECT_EQ(nbRequetes(), 1u);
    EXPECT_EQ(q.InQueue(), 0);
    EXPECT_TRUE(recus.empty());

    RawLoader c;
    c.AddToLoad("http://h/t/a.txt", noter("a"), {}, true, false, true);
    // Unlike Dispose, Clear leaves the queue usable: the next item starts within the call, and
    // only its completion is heard.
    c.Clear();
    EXPECT_FALSE(c.IsLoading);
    c.AddToLoad("http://h/t/c.txt", noter("c"), {}, true, false, true);
    repondre("C");
    EXPECT_EQ(recus, (std::vector<std::string>{"c:C"}));
}

TEST_F(DownloadQueuesTest, PoolPrefersIdleThenNewThenShortestQueue) {
    // Three slots, which stay empty until the pool needs another queue.
    ImagesLoader pool(3);
    // Empty pool: slots fill from the last.
    pool.AddToLoad("http://h/i/1.png", {}, {}, true, false, false);
    ASSERT_TRUE(pool.loaders[2]);
    EXPECT_FALSE(pool.loaders[0]);
    pool.loaders[2]->Start();  // busy
    pool.AddToLoad("http://h/i/2.png", {}, {}, true, false, false);
    // The only queue so far is busy, so the second picture gets a new one in the next slot down.
    ASSERT_TRUE(pool.loaders[1]);
    // loaders[1] idle (not started): the first idle queue wins over an empty slot.
    pool.AddToLoad("http://h/i/3.png", {}, {}, true, false, false);
    EXPECT_FALSE(pool.loaders[0]);
    // Neither picture has started, so both still count as waiting. After Start one is under way
    // and one waits.
    EXPECT_EQ(pool.loaders[1]->InQueue(), 2);
    pool.loaders[1]->Start();
    pool.AddToLoad("http://h/i/4.png", {}, {}, true, false, false);
    ASSERT_TRUE(pool.loaders[0]);
    pool.loaders[0]->Start();
    // All busy: the fewest waiting, the first on a tie.
    pool.AddToLoad("http://h/i/5.png", {}, {}, true, false, false);
    // Waiting counts are 0, 1 and 0 for slots 0, 1 and 2. Slots 0 and 2 tie, and the first one
    // takes the picture.
    EXPECT_EQ(pool.loaders[0]->InQueue(), 1);
    pool.AddToLoad("http://h/i/6.png", {}, {}, true, false, false);
    // The counts are now 1, 1 and 0, so slot 2 is the shortest.
    EXPECT_EQ(pool.loaders[2]->InQueue(), 1);
    // The caller need not know which queue holds the picture; the pool finds it by its address.
    pool.Remove(std::string("http://h/i/6.png"));
    EXPECT_EQ(pool.loaders[2]->InQueue(), 0);
}

TEST_F(DownloadQueuesTest, LevelPictureLoadsThroughTheSameCache) {
    platform::PixelImage img(4, 4, {0, 255, 0, 255});
    auto png = platform::encodePng(img);
    ASSERT_TRUE(png);
    // Preloaded by a queue first...
    ImageLoader q;
    q.AddToPreload("http://h/lvl/n3_E7.png", {}, {}, true, false, false);
    q.Start();
    repondre(*png);
    EXPECT_TRUE(WWWLoadElement::IsAvailableInCache("http://h/lvl/n3_E7.png"));
    // ...then found on the device by the level load.
    int appels = 0;
    TexturePtr t;
    ImageLoader::LoadImageLevel("http://h/lvl/n3_E7.png", ImageLoader::OnComplete::lambda([&](const TexturePtr& x) {
                                    ++appels;
                                    t = x;
                                }),
                                {});
    frame(2);
    // Still the preload's own request: the level load read the copy it left and sent nothing.
    EXPECT_EQ(nbRequetes(), 1u);
    EXPECT_EQ(appels, 1);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->width(), 4);

    // A complete failure: one completion without texture, after four attempts.
    appels = 0;
    // Starts as a real texture, so that a null t at the end can only have come from the
    // completion.
    t = platform::ui::Texture::create(1, 1);
    ImageLoader::LoadImageLevel("http://h/lvl/n4.png", ImageLoader::OnComplete::lambda([&](const TexturePtr& x) {
                                    ++appels;
                                    t = x;
                                }),
                                {});
    for (int i = 0; i < 4; ++i) echouer();
    frame(2);
    EXPECT_EQ(appels, 1);
    // A failed level picture arrives as null, where the queue would have given its 1 x 1 picture.
    EXPECT_FALSE(t);
    // One line for each failed attempt, and a single one for the final failure.
    EXPECT_EQ(lignes("Loading image Error"), 4u);
    EXPECT_EQ(lignes("[LoadImageLevel] onError"), 1u);
}

}  // namespace
