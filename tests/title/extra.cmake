# The title tests check our decoder against giflib, an independent decoder
# (and encoder for the test pictures); only the tests link it.
find_package(GIF REQUIRED)
target_link_libraries(test_title PRIVATE GIF::GIF)
