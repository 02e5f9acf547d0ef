#pragma once

// The winners list of the gift cave, read page by page.
class ModelPreCaverne {
public:
    // Winners asked for per page.
    static constexpr int COUNT_BY_REQUEST = 30;
};
