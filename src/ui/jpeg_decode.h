#pragma once
// Decoding a JPEG held in memory into 24-bit colour with libjpeg (v62 API).

#include <QByteArray>
#include <QImage>
#include <QString>

// Full size, accurate integer inverse transform, smooth upsampling, RGB out.
// Returns a Format_RGB888 image, or a null image with *error (when given) set
// to libjpeg's message. Damaged data (which libjpeg only warns about, padding
// the picture with grey) counts as a failure too.
QImage DecodeJpeg(const QByteArray& data, QString* error = nullptr);
