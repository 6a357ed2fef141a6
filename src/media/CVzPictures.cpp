#include "media/CVzPictures.h"

CVzPictures::CVzPictures(QObject* parent) : QObject(parent) {}

CVzPictures::~CVzPictures() = default;
