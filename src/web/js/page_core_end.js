return createTintomat;
}
